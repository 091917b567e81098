#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/ReplayBackend.h"
#include "app/Replayer.h"
#include "app/RunRecorder.h"

namespace engine {
class Engine;
class LeaderboardService;
}  // namespace engine

namespace game {

/// Lets the player watch the run just played from its results screen, in the game's own
/// window. The results screen asks through RunResults::WatchRun; before the next frame the
/// run's recording plays from the start it recorded (Replayer), on a scratch copy of the
/// settings and with no leaderboard, so that it stores and reports nothing, and with the
/// ghost's choice left as the player made it. Once its frames have all run, or the player
/// skipped them with Escape, the game goes on from the results screen the replay ends on: the
/// state the run left, since the replay played it again.
class RunWatch {
 public:
  RunWatch(engine::Engine& engine, ReplayBackend& clock, RunRecorder& recorder);
  ~RunWatch();
  RunWatch(const RunWatch&) = delete;
  RunWatch& operator=(const RunWatch&) = delete;

  /// Before each frame: starts the replay asked for in the frame before, feeds the frame's
  /// recorded input, or ends a replay whose frames have all run.
  void BeforeFrame();
  /// After each frame: checks the replay follows the recorded run.
  void AfterFrame() {
    if (replayer_) replayer_->AfterFrame();
  }
  /// While a replay plays, nothing else may feed the game input.
  bool watching() const { return replayer_.has_value(); }

 private:
  void Begin();
  void End();

  engine::Engine& engine_;
  ReplayBackend& clock_;
  RunRecorder& recorder_;
  bool asked_ = false;
  std::optional<Replayer> replayer_;
  // What the replay must leave as it found it.
  std::unique_ptr<engine::LeaderboardService> board_;
  bool reportPending_ = false;
  bool ghostShown_ = true;
  std::function<void(bool)> ghostShownChanged_;
};

}  // namespace game
