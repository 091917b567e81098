#include "app/RunWatch.h"

#include <iostream>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/services/LeaderboardService.h"
#include "hud/RunResults.h"
#include "run/GhostRun.h"
#include "state/LeaderboardClient.h"

namespace game {

RunWatch::RunWatch(engine::Engine& engine, ReplayBackend& clock, RunRecorder& recorder)
    : engine_(engine), clock_(clock), recorder_(recorder) {
  // The replay's own last frame asks again, as the run did: that ask is the replay's.
  RunResults::WatchRun = [this] { asked_ = !watching(); };
}

RunWatch::~RunWatch() {
  if (watching()) End();
  RunResults::WatchRun = nullptr;
}

void RunWatch::BeforeFrame() {
  if (std::exchange(asked_, false)) Begin();
  if (replayer_ && !replayer_->FeedNextFrame()) End();
}

// The run's recording ends with the frame that asked. It stays the recorder's last run while it
// plays: the replayer's load hook stands in for the recorder's, which starts the next.
void RunWatch::Begin() {
  recorder_.Finish();
  const std::optional<RunRecording>& run = recorder_.lastRun();
  if (!run) return;
  try {
    replayer_.emplace(engine_, *run, Replayer::Ending::LastFrame);
  } catch (const std::invalid_argument& refused) {
    std::cerr << "rocket-run: the run cannot be watched: " << refused.what() << "\n";
    return;
  }
  board_ = engine::Leaderboard::Install(nullptr);
  reportPending_ = LeaderboardClient::ScoreReportPending;
  ghostShown_ = GhostRun::Shown;
  ghostShownChanged_ = std::exchange(GhostRun::ShownChanged, nullptr);
  // The replay puts in the best the run had to beat, which must not last.
  engine_.prefs().BeginScratch();
  // Nothing the player holds now was held as the run began.
  engine::InputFeed::CancelAll();
  engine::InputFeed::BuildFrame();
  clock_.Play(run->frameSeconds, ReplayBackend::Escape::SkipsToEnd);
  replayer_->Start();
}

void RunWatch::End() {
  replayer_.reset();
  clock_.Stop();
  engine_.prefs().EndScratch();
  engine::Leaderboard::Install(std::move(board_));
  LeaderboardClient::ScoreReportPending = reportPending_;
  GhostRun::Shown = ghostShown_;
  GhostRun::ShownChanged = std::move(ghostShownChanged_);
}

}  // namespace game
