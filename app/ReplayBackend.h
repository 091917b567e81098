#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"
#include "engine/render/RenderList.h"

namespace game {

/// A backend that hands everything to the backend it wraps (a window or the headless one) until
/// a replay plays on it. While one plays, it gives the frame loop the recording's frame times,
/// and what the player does in the window never reaches the game; it works the replay instead:
/// P pauses and resumes, 1, 2 and 4 set the speed (frames not drawn between those that are),
/// Escape leaves the replay, and so does a tap in one watched in the game. The hint at the foot
/// of the screen names these keys meanwhile. Ctrl+Q and the window closing (SIGTERM too) end
/// the program, as everywhere in the game.
class ReplayBackend : public engine::Backend {
 public:
  /// What Escape does: ends the program that was started for the replay, or plays the rest of
  /// a replay watched in the game at once, undrawn and silent, so that the game goes on from
  /// where the replay ends.
  enum class Escape { EndsProgram, SkipsToEnd };

  explicit ReplayBackend(engine::Backend& backend) : backend_(backend) {}

  /// From the next frame on, gives these frame times, which must outlive the replay.
  void Play(const std::vector<double>& frameSeconds, Escape escape);
  /// Hands everything to the wrapped backend again; its clock starts afresh.
  void Stop();
  /// After the last frame of a replay the program was started for: shows that frame until the
  /// player presses Escape, Ctrl+Q or closes the window, so that a replay in a window ends when
  /// the player says, not as its run does; at once if the player asked to quit already.
  void HoldLastFrame();

  /// Polls the wrapped backend. During a replay it takes the player's input away and, while
  /// paused, polls on and shows the last frame again until the replay resumes or ends.
  bool PollEvents() override;
  /// During a replay the recorded time of the next frame; 1/60 s past the recording's end,
  /// where a replay goes on to its results.
  double FrameSeconds() override;
  /// The recorded times go on whatever the wall clock did.
  void RestartClock() override {
    if (!playing_) backend_.RestartClock();
  }
  bool WantsFrame() const override {
    return (!playing_ || playing_->drawn) && backend_.WantsFrame();
  }
  void Present(engine::RenderList frame) override;
  void PlayOneShot(const engine::AudioClip& clip, float volume, glm::vec3 position) override {
    if (!playing_ || !playing_->skipping) backend_.PlayOneShot(clip, volume, position);
  }
  void SyncSources(const std::vector<const engine::AudioSource*>& sources) override {
    backend_.SyncSources(sources);
  }
  void OpenURL(const std::string& url) override { backend_.OpenURL(url); }
  bool CanQuit() const override { return backend_.CanQuit(); }

 private:
  bool PollPlayer();
  void Control(const std::string& line);
  bool QuitKeys(const std::string& line);

  // A replay under way: its frame times, and how the player works it.
  struct Playing {
    const std::vector<double>* frameSeconds = nullptr;
    Escape escape = Escape::EndsProgram;
    size_t next = 0;
    engine::RenderList shown;  // the frame drawn last, shown again while paused
    int speed = 1;
    int polls = 0;
    bool drawn = true;
    bool paused = false;
    bool ended = false;
    bool skipping = false;
    bool ctrlHeld = false;
  };

  engine::Backend& backend_;
  std::optional<Playing> playing_;  // none while everything is handed on
  // The player asked the program to end during a replay: the window closed, or Ctrl+Q.
  bool quitAsked_ = false;
};

}  // namespace game
