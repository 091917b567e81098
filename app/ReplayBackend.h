#pragma once

#include <string>
#include <vector>

#include "engine/platform/Backend.h"
#include "engine/render/RenderList.h"

namespace game {

/// A backend that gives the frame loop a recording's frame times and hands everything else to
/// the backend it wraps (a window or the headless one). What the player does in the window
/// never reaches the game; it works the replay instead: P pauses and resumes, 1, 2 and 4 set
/// the speed (frames not drawn between those that are), Escape ends the replay.
class ReplayBackend : public engine::Backend {
 public:
  ReplayBackend(engine::Backend& backend, const std::vector<double>& frameSeconds)
      : backend_(backend), frameSeconds_(frameSeconds) {}

  /// Polls the wrapped backend, taking the player's input away; while paused, polls on and
  /// shows the last frame again until the replay resumes or ends.
  bool PollEvents() override;
  /// The recorded time of the next frame; 0 past the recording's end.
  double FrameSeconds() override {
    return next_ < frameSeconds_.size() ? frameSeconds_[next_++] : 0.0;
  }
  /// The recorded times go on whatever the wall clock did.
  void RestartClock() override {}
  bool WantsFrame() const override { return drawn_ && backend_.WantsFrame(); }
  void Present(engine::RenderList frame) override;
  void PlayOneShot(const engine::AudioClip& clip, float volume, glm::vec3 position) override {
    backend_.PlayOneShot(clip, volume, position);
  }
  void SyncSources(const std::vector<const engine::AudioSource*>& sources) override {
    backend_.SyncSources(sources);
  }
  void OpenURL(const std::string& url) override { backend_.OpenURL(url); }
  bool CanQuit() const override { return backend_.CanQuit(); }

 private:
  bool PollPlayer();
  void Control(const std::string& line);

  engine::Backend& backend_;
  const std::vector<double>& frameSeconds_;
  size_t next_ = 0;
  engine::RenderList shown_;  // the frame drawn last, shown again while paused
  int speed_ = 1;
  int polls_ = 0;
  bool drawn_ = true;
  bool paused_ = false;
  bool ended_ = false;
};

}  // namespace game
