// SPDX-License-Identifier: MIT
// A recording played in a window: it ends on the results its run reached, counted up, and the
// player can quit it as anywhere in the game.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/ReplayBackend.h"
#include "app/Replayer.h"
#include "app/RunRecording.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "hud/CountFormat.h"
#include "hud/RunResults.h"
#include "scenes/Scenes.h"
#include "tests/platform/ScopedEnvironment.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/CommandRun.h"
#include "tests/support/SharedState.h"
#include "tests/support/SyntheticEvents.h"

namespace {

using testing_support::CommandRun;
using testing_support::RunCommand;

constexpr const char* kWindowEnvironment = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ";

// The best run a run without input sets, stored in the frame that reveals its results.
std::filesystem::path RecordBestRun(const platform_tests::TempFolder& folder) {
  const std::filesystem::path data = folder.path() / "data";
  const CommandRun run =
      RunCommand(std::string(GAME_BINARY) + " --headless --scene RunScene --frames 4000 --seed 2" +
                 " --data-dir " + data.string() + " 2>&1");
  EXPECT_EQ(run.status, 0) << run.output;
  return data / "best_run.txt";
}

// Pushes the player's quit into SDL's queue if the test has not ended by then, so that a hold
// that fails to end cannot hold the test up for good.
class QuitLater {
 public:
  QuitLater()
      : thread_([this] {
          for (int tenth = 0; tenth < 300 && !done_; ++tenth) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
          }
          if (!done_) {
            fired_ = true;
            engine::sdl::PushQuit();
          }
        }) {}
  ~QuitLater() {
    done_ = true;
    thread_.join();
  }
  bool fired() const { return fired_; }

 private:
  std::atomic<bool> done_ = false;
  std::atomic<bool> fired_ = false;
  std::thread thread_;
};

TEST(ReplayWindowTest, AFilesReplayEndsOnItsCountedUpResultsAndCtrlQEndsItsHeldFrame) {
  const platform_tests::TempFolder folder;
  const game::RunRecording run = game::RunRecording::Read(RecordBestRun(folder));
  ASSERT_GT(run.score, 0);

  const platform_tests::ScopedEnvironment video("SDL_VIDEODRIVER", "offscreen");
  const platform_tests::ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");
  engine::sdl::SdlBackend::Options window;
  window.title = "replay";
  window.assetDir = GAME_ASSET_DIR;
  auto backend = engine::sdl::SdlBackend::Open(window);
  if (!backend) GTEST_SKIP() << "no video driver to open a window with";
  game::ResetSharedState();
  engine::SceneRegistry scenes;
  game::RegisterScenes(scenes);
  game::ReplayBackend clock(*backend);
  engine::Engine::Options options;
  options.dataDir = folder.path() / "scratch";
  options.assetDir = GAME_ASSET_DIR;
  engine::Engine engine(clock, scenes, options);
  game::Replayer replayer(engine, run, game::Replayer::Ending::Results);
  clock.Play(run.frameSeconds, game::ReplayBackend::Escape::EndsProgram);
  replayer.Start();
  int frames = 0;
  while (replayer.FeedNextFrame() && engine.RunFrame()) {
    replayer.AfterFrame();
    ++frames;
  }
  EXPECT_EQ(replayer.leftRunAt(), 0);
  EXPECT_GT(frames, static_cast<int>(run.frameSeconds.size())) << "the count-up went on";
  const game::RunResults* results = nullptr;
  for (const auto& object : engine.world().objects()) {
    if (!results) results = object->GetComponent<game::RunResults>();
  }
  ASSERT_TRUE(results);
  EXPECT_EQ(results->shownScore, run.score);
  EXPECT_EQ(results->scoreLabel1->textMesh()->text, game::FormatCount(run.score));
  EXPECT_EQ(results->bestLabel1->textMesh()->text, game::FormatCount(run.bestBefore));

  const QuitLater bound;
  engine::sdl::PushKey(true, "Left Ctrl");
  engine::sdl::PushKey(true, "Q");
  clock.HoldLastFrame();
  EXPECT_FALSE(bound.fired()) << "Ctrl+Q did not end the held frame";
}

// SIGTERM is the window closing: a replay holding its last frame ends, and so does the program.
TEST(ReplayWindowTest, SigtermEndsTheProgramPlayingAReplay) {
  const platform_tests::TempFolder folder;
  const std::filesystem::path best = RecordBestRun(folder);
  const std::filesystem::path shot = folder.path() / "last.png";
  // The screenshot is saved as the replay's last frame is held.
  const CommandRun run =
      RunCommand("timeout 120 sh -c '" + std::string(kWindowEnvironment) + GAME_BINARY +
                 " --replay " + best.string() + " --screenshot " + shot.string() +
                 " 2>/dev/null & game=$!; tries=0; while [ ! -e " + shot.string() +
                 " ] && [ $tries -lt 900 ]; do sleep 0.1; tries=$((tries + 1)); done; " +
                 "sleep 0.5; kill -TERM $game; wait $game; echo status=$?'");
  ASSERT_TRUE(std::filesystem::exists(shot)) << "the replay never reached its end";
  EXPECT_NE(run.output.find("status=0"), std::string::npos) << run.output;
}

}  // namespace
