#pragma once

#include <functional>
#include <string>

#include "app/RunRecording.h"
#include "engine/platform/headless/InputScript.h"

namespace engine {
class Engine;
}

namespace game {

/// Plays a recorded run again on an engine whose clock takes the recording's frame times
/// (ReplayBackend): puts back the clock, what was held and the class-wide values the run
/// started from, loads the run scene with the recorded seed, and feeds the recorded input
/// frame by frame. Nothing else may feed input meanwhile (the bot pilot is not run). The
/// engine's load hook is the replayer's while it lives; the one it found is put back after.
class Replayer {
 public:
  /// Throws std::invalid_argument when the recording's events or values are not well formed.
  Replayer(engine::Engine& engine, const RunRecording& run);
  ~Replayer();
  Replayer(const Replayer&) = delete;
  Replayer& operator=(const Replayer&) = delete;

  /// Before the first frame: the run loads in it, as it did when recorded.
  void Start();
  /// Before each frame: feeds its events; false once every recorded frame has run.
  bool FeedNextFrame();

 private:
  engine::Engine& engine_;
  const RunRecording& run_;
  engine::InputScript events_;
  engine::InputScript held_;
  std::function<void(const std::string&)> hookBefore_;
  int frame_ = 0;
};

}  // namespace game
