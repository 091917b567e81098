// SPDX-License-Identifier: MIT
// The best score and the run that set it, kept together: through a kill at any moment around
// their writes, against another copy of the game raising the best meanwhile, and as the game
// reads them at its start.
#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "app/BestRunFile.h"
#include "app/RunRecorder.h"
#include "app/RunRecording.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/services/LeaderboardService.h"
#include "run/GhostRun.h"
#include "scenes/Scenes.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/CommandRun.h"

namespace {

using Clock = std::chrono::steady_clock;
using game::RunRecording;

// No input: these seeds' runs end on their results at 2154 and 2373, well within the frames.
constexpr uint32_t kLowerSeed = 4;
constexpr uint32_t kHigherSeed = 3;
constexpr int kFrames = 4000;

// The best and the best run's score as the game stores them; -1 for none.
struct Stored {
  int best = -1;
  int run = -1;
  bool operator==(const Stored&) const = default;
};

Stored ReadStored(const std::filesystem::path& folder) {
  testing::internal::CaptureStderr();
  const engine::PrefsStore prefs(folder / "settings.txt");
  const std::optional<RunRecording> run =
      game::BestRunFile(folder, engine::FileSystem::System()).Load();
  testing::internal::GetCapturedStderr();
  return {prefs.GetInt(game::BestScoreKey, -1), run ? run->score : -1};
}

std::string GameRun(uint32_t seed, const std::filesystem::path& folder) {
  return std::string(GAME_BINARY) + " --headless --scene RunScene --frames " +
         std::to_string(kFrames) + " --seed " + std::to_string(seed) + " --data-dir " +
         folder.string();
}

// The game's start reads the two files as they are and puts them together (a run that scored
// more than the best raises it).
Stored ReadAsTheGameStarts(const std::filesystem::path& folder) {
  testing_support::RunCommand(std::string(GAME_BINARY) + " --headless --frames 1 --data-dir " +
                              folder.string() + " >/dev/null 2>&1");
  return ReadStored(folder);
}

pid_t StartGame(uint32_t seed, const std::filesystem::path& folder) {
  const std::string seedText = std::to_string(seed), framesText = std::to_string(kFrames);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child != 0) return child;
  const int quiet = open("/dev/null", O_WRONLY);
  dup2(quiet, STDOUT_FILENO);
  dup2(quiet, STDERR_FILENO);
  execl(GAME_BINARY, GAME_BINARY, "--headless", "--scene", "RunScene", "--frames",
        framesText.c_str(), "--seed", seedText.c_str(), "--data-dir", folder.c_str(), nullptr);
  _exit(127);
}

// Waits, within a bound, until the first file of the two is put in place.
bool AwaitFirstWrite(int watch) {
  pollfd ready{watch, POLLIN, 0};
  if (poll(&ready, 1, 5000) != 1) return false;
  alignas(inotify_event) char events[4096];
  return read(watch, events, sizeof events) > 0;
}

void SpinFor(std::chrono::microseconds wait) {
  const auto until = Clock::now() + wait;
  while (Clock::now() < until) {
  }
}

// One trial: the game plays a run that beats the stored best and is killed with SIGKILL at a
// random moment: in three trials of four within a millisecond after the first of the two files
// is put in place (the second follows within about one), in the fourth anywhere in the
// program's 60 ms. Returns what the files held after the kill.
Stored KillAroundTheBest(const std::filesystem::path& folder, std::mt19937& random, int trial) {
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  inotify_add_watch(watch, folder.c_str(), IN_MOVED_TO);
  const pid_t game = StartGame(kHigherSeed, folder);
  if (trial % 4 != 3 && AwaitFirstWrite(watch)) {
    SpinFor(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1000)(random)));
  } else {
    SpinFor(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random)));
  }
  kill(game, SIGKILL);
  int status = 0;
  waitpid(game, &status, 0);
  close(watch);
  return ReadStored(folder);
}

int Trials() {
  const char* trials = std::getenv("STORED_FILES_TRIALS");
  return trials ? std::atoi(trials) : 30;
}

// A run beats the best a lower one stored, and the game is killed with SIGKILL at a random
// moment around the writes of the new best and its run. After every kill, as the game reads
// them at its next start, the stored run is the stored best's own and the best is not lower
// than before. STORED_FILES_TRIALS=300 (any number) runs more trials than the suite's 30; the
// trials' outcomes are printed.
TEST(BestRunKeepingTest, AKillAtAnyMomentLeavesTheBestWithItsOwnRun) {
  const platform_tests::TempFolder temp;
  const std::filesystem::path before = temp.path() / "before", folder = temp.path() / "data";
  ASSERT_EQ(testing_support::RunCommand(GameRun(kLowerSeed, before) + " >/dev/null 2>&1").status,
            0);
  const Stored lower = ReadStored(before);
  ASSERT_EQ(lower.best, lower.run);
  ASSERT_GT(lower.best, 0);

  std::mt19937 random(2024);
  std::map<std::string, int> outcomes;
  int higher = 0;
  for (int trial = 0; trial < Trials(); ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    std::filesystem::remove_all(folder);
    std::filesystem::copy(before, folder);
    const Stored killed = KillAroundTheBest(folder, random, trial);
    const Stored read = ReadAsTheGameStarts(folder);
    ASSERT_EQ(read.best, read.run) << "killed with best " << killed.best << ", run " << killed.run;
    ASSERT_GE(read.best, lower.best);
    higher = std::max(higher, read.best);
    const char* outcome = killed == lower             ? "neither stored"
                          : killed.best == killed.run ? "both stored"
                          : killed.run > killed.best
                              ? "the run stored, the best raised to it at start"
                              : "the best stored without its run";
    ++outcomes[outcome];
  }
  EXPECT_GT(higher, lower.best) << "no trial stored the new best";
  for (const auto& [outcome, count] : outcomes) std::cout << count << " " << outcome << "\n";
}

// --- In one process ------------------------------------------------------------------------

class BestRunInProcessTest : public ::testing::Test {
 protected:
  BestRunInProcessTest() {
    engine::Leaderboard::Install(nullptr);
    game::RegisterScenes(scenes_);
  }

  engine::Engine::Options Options() const {
    engine::Engine::Options options;
    options.seed = kHigherSeed;
    options.dataDir = data_.path();
    options.assetDir = GAME_ASSET_DIR;
    return options;
  }

  platform_tests::TempFolder data_;
  engine::SceneRegistry scenes_;
};

// Another copy of the game stores a higher best while this one plays: this run is still kept
// with its own score (the stored one was lower), not labelled with the merged best, and the
// settings keep the higher best; the next run does not race a run of another score than the
// best.
TEST_F(BestRunInProcessTest, AnotherCopysHigherBestDoesNotRelabelThisRun) {
  constexpr int kOtherCopysBest = 9000;
  engine::HeadlessBackend backend;
  engine::Engine engine(backend, scenes_, Options());
  game::SetUpStore(engine.prefs());
  game::BestRunFile bestRun(data_.path(), engine::FileSystem::System());
  game::RunRecorder recorder(engine, "1.0.0", engine.seed(), bestRun);
  engine.LoadScene(game::RunScene);
  for (int frame = 1; frame <= kFrames; ++frame) {
    if (frame == 100)
      engine::PrefsStore(data_.path() / "settings.txt").SetInt("best_score", kOtherCopysBest);
    recorder.BeforeFrame();
    engine.RunFrame();
    recorder.AfterFrame();
  }
  recorder.Finish();
  const std::optional<RunRecording> kept = bestRun.Load();
  ASSERT_TRUE(kept) << "the run was not kept";
  EXPECT_GT(kept->score, 0);
  EXPECT_LT(kept->score, kOtherCopysBest);
  EXPECT_EQ(engine.prefs().GetInt(game::BestScoreKey), kOtherCopysBest);

  testing::internal::CaptureStderr();
  engine.LoadScene(game::RunScene);
  engine.RunFrame();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not raced"), std::string::npos);
  EXPECT_TRUE(game::GhostRun::BestRunPoses.empty());
}

RunRecording RunScoring(int score) {
  RunRecording run;
  run.gameVersion = "1.0.0";
  run.score = score;
  run.frameSeconds = {1.0 / 60.0};
  run.poses = {{0.0f, 1.0f, 2.0f, 0.0f}};
  return run;
}

// As the game starts, the stored best and the stored run are put together: a run that scored
// more proves its best (written first, the best's write lost to a crash), and the best is
// raised to it; one that scored less is not raced; the best is never lowered.
TEST_F(BestRunInProcessTest, AtStartARunAboveTheBestRaisesItAndOneBelowIsNotRaced) {
  const struct {
    int best;
    int run;
    int bestRead;
    bool raced;
  } cases[] = {{500, 500, 500, true}, {500, 800, 800, true}, {800, 500, 800, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.best) + " " + std::to_string(c.run));
    std::filesystem::remove_all(data_.path());
    std::filesystem::create_directories(data_.path());
    engine::PrefsStore(data_.path() / "settings.txt").SetInt("best_score", c.best);
    game::BestRunFile bestRun(data_.path(), engine::FileSystem::System());
    ASSERT_TRUE(bestRun.Offer(RunScoring(c.run)));

    engine::HeadlessBackend backend;
    testing::internal::CaptureStderr();
    {
      engine::Engine engine(backend, scenes_, Options());
      game::SetUpStore(engine.prefs());
      game::RunRecorder recorder(engine, "1.0.0", engine.seed(), bestRun);
      EXPECT_EQ(engine.prefs().GetInt(game::BestScoreKey), c.bestRead);
      engine.LoadScene(game::RunScene);
      engine.RunFrame();
      EXPECT_EQ(game::GhostRun::BestRunPoses.empty(), !c.raced);
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadStored(data_.path()), (Stored{c.bestRead, c.run}));
  }
}

}  // namespace
