// SPDX-License-Identifier: MIT
#include "app/HeadlessReplay.h"

#include "app/ReplayBackend.h"
#include "app/Replayer.h"
#include "app/RunSummary.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/services/LeaderboardService.h"
#include "state/PersistentKeys.h"

namespace game {

// Drives a Replayer over an engine whose clock, a ReplayBackend, hands out the recorded frame
// times, then returns the run's summary with the frame where it diverged.
ReplayOutcome ReplayHeadless(const RunRecording& run, const engine::SceneRegistry& scenes,
                             const std::filesystem::path& dataDir) {
  engine::Leaderboard::Install(nullptr);
  engine::HeadlessBackend backend;
  ReplayBackend clock(backend);
  engine::Engine::Options options;
  options.dataDir = dataDir;
  engine::Engine engine(clock, scenes, options);
  SetUpStore(engine.prefs());
  Replayer replayer(engine, run, Replayer::Ending::Results);
  RunSummary summary(backend, run.framesBefore);
  // Only a pointer to the frame times is kept, so `run` must outlive the loop.
  clock.Play(run.frameSeconds, ReplayBackend::Escape::EndsProgram);
  replayer.Start();
  // Feeding advances the frame number AfterFrame matches against the recorded checks; a frame for
  // which RunFrame returns false is neither checked nor observed.
  while (replayer.FeedNextFrame() && engine.RunFrame()) {
    replayer.AfterFrame();
    summary.Observe(engine);
  }
  engine.Shutdown();
  return {summary.Line(engine), replayer.leftRunAt()};
}

}  // namespace game
