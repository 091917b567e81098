#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/platform/Backend.h"
#include "engine/render/RenderList.h"

namespace engine {

/// The backend without a window or sound device: it records what a frame would draw, which
/// sounds would play and which addresses would open. Input comes from InputFeed calls made
/// before each frame (tests, scripted input, the bot pilot).
class HeadlessBackend : public Backend {
 public:
  /// A one-shot sound that was played.
  struct PlayedSound {
    std::string clip;
    float volume;
    glm::vec3 position;
    int frame;
  };
  /// A looping or long source as the last frame left it.
  struct SourceState {
    std::string clip;
    float volume;
    float pitch;
    bool playing;
  };

  explicit HeadlessBackend(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}

  bool PollEvents() override {
    ++frame_;
    return true;
  }
  double FrameSeconds() override { return frameSeconds_; }
  void RestartClock() override {}
  bool WantsFrame() const override { return keepsFrames_; }
  void Present(RenderList frame) override { lastFrame_ = std::move(frame); }
  void PlayOneShot(const AudioClip& clip, float volume, glm::vec3 position) override;
  void SyncSources(const std::vector<const AudioSource*>& sources) override;
  void OpenURL(const std::string& url) override { openedUrls_.push_back(url); }
  bool CanQuit() const override { return canQuit_; }

  /// Makes the backend stand for a platform whose programs do not end themselves (a phone), or
  /// for a desktop again.
  void SetCanQuit(bool canQuit) { canQuit_ = canQuit; }

  /// Makes the engine build every frame's render list from now on, for a reader of lastFrame
  /// (tests, a screenshot). Until then a run nobody looks at builds none.
  void KeepFrames() { keepsFrames_ = true; }
  /// What the last frame drew, or an empty list when frames are not kept.
  const RenderList& lastFrame() const { return lastFrame_; }
  /// Every one-shot sound played so far.
  const std::vector<PlayedSound>& sounds() const { return sounds_; }
  void ClearSounds() { sounds_.clear(); }
  /// The sources of active objects in the last frame.
  const std::vector<SourceState>& sources() const { return sources_; }
  /// Every address opened so far.
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  /// Frames polled so far.
  int frame() const { return frame_; }

 private:
  double frameSeconds_;
  int frame_ = 0;
  RenderList lastFrame_;
  std::vector<PlayedSound> sounds_;
  std::vector<SourceState> sources_;
  std::vector<std::string> openedUrls_;
  bool canQuit_ = true;
  bool keepsFrames_ = false;
};

}  // namespace engine
