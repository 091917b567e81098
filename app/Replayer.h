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
/// (ReplayBackend): puts back the clock, what was held, the class-wide values the run started
/// from and the best score it had to beat, loads the run scene with the recorded seed, feeds
/// the recorded input frame by frame and checks the run's state against the recorded hashes.
/// Nothing else may feed input meanwhile (the bot pilot is not run). The engine's load hook is
/// the replayer's while it lives; the one it found is put back after.
class Replayer {
 public:
  /// Where the replay ends: at the recording's last frame, or, for a recording played on its
  /// own, once the results the run reached have counted the score up.
  enum class Ending { LastFrame, Results };

  /// Throws std::invalid_argument when the recording's events or values are not well formed.
  Replayer(engine::Engine& engine, const RunRecording& run, Ending ending);
  ~Replayer();
  Replayer(const Replayer&) = delete;
  Replayer& operator=(const Replayer&) = delete;

  /// Before the first frame: the run loads in it, as it did when recorded.
  void Start();
  /// Before each frame: feeds its events; false once the replay has ended. Past the
  /// recording's last frame (Ending::Results) frames go on without input.
  bool FeedNextFrame();
  /// After each frame: compares the run's state with the recorded one where the recording
  /// checked it; the first frame where they differ is said on stderr.
  void AfterFrame();
  /// The run's frame (the first being 1) at which the replay was first found to have left
  /// the recorded run; 0 while it follows it.
  int leftRunAt() const { return leftRunAt_; }

 private:
  bool ResultsUnderWay() const;

  engine::Engine& engine_;
  const RunRecording& run_;
  Ending ending_;
  engine::InputScript events_;
  engine::InputScript held_;
  std::function<void(const std::string&)> hookBefore_;
  int frame_ = 0;
  size_t nextCheck_ = 0;
  int leftRunAt_ = 0;
};

}  // namespace game
