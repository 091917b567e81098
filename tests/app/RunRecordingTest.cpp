#include "app/RunRecording.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/BestRunFile.h"
#include "app/BotPilot.h"
#include "app/ReplayBackend.h"
#include "app/Replayer.h"
#include "app/RunRecorder.h"
#include "app/RunSummary.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/services/LeaderboardService.h"
#include "hud/FuelStages.h"
#include "run/FlipCounter.h"
#include "scenes/Scenes.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/SharedState.h"

namespace {

using game::RunRecording;

constexpr const char* kVersion = "1.0.0";

RunRecording SmallRun(int score) {
  RunRecording run;
  run.gameVersion = kVersion;
  run.seed = 42;
  run.score = score;
  run.frameSeconds = {1.0 / 60.0, 1.0 / 60.0, 0.016683, 0.0, 1.0 / 3.0};
  run.events = {{2, "key-down left shift"}, {2, "down 1 0.1 719.5"}, {5, "cancel-all"}};
  return run;
}

// Frame times, values and events read back exactly as they were.
TEST(RunRecordingTest, RecordsReadBackExactly) {
  const RunRecording run = SmallRun(7);
  const RunRecording read = RunRecording::FromRecords(run.Records(), kVersion);
  EXPECT_EQ(read.frameSeconds, run.frameSeconds);
  EXPECT_EQ(read.EventScript(), run.EventScript());
  EXPECT_EQ(read.Records(), run.Records());
}

TEST(RunRecordingTest, ARecordingOfAnotherFormatOrGameIsRefusedNamingBoth) {
  const struct {
    const char* record;
    int at;
    std::string mentions[2];
  } cases[] = {
      {"recording 2", 0, {"recording 2", "recording 1"}},
      {"game 0.9.0", 1, {"0.9.0", kVersion}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    auto records = SmallRun(7).Records();
    records[c.at] = c.record;
    try {
      RunRecording::FromRecords(records, kVersion);
      ADD_FAILURE() << "read";
    } catch (const std::invalid_argument& refused) {
      for (const std::string& part : c.mentions) {
        EXPECT_NE(std::string(refused.what()).find(part), std::string::npos) << refused.what();
      }
    }
  }
}

// Records lost from the end are told by the end record, also where no integrity line guards
// them (a stored file read in the older format).
TEST(RunRecordingTest, RecordsLostFromTheEndAreRefused) {
  const auto whole = SmallRun(7).Records();
  for (size_t kept = 0; kept < whole.size(); ++kept) {
    const std::vector<std::string> cut(whole.begin(), whole.begin() + static_cast<long>(kept));
    EXPECT_THROW(RunRecording::FromRecords(cut, kVersion), std::invalid_argument) << kept;
  }
}

// The best run file keeps the better run, also against what another copy of the game stored.
TEST(BestRunFileTest, AWorseRunKeepsTheStoredOneAndABetterReplacesIt) {
  const platform_tests::TempFolder folder;
  game::BestRunFile mine(folder.path(), kVersion, engine::FileSystem::System());
  game::BestRunFile other(folder.path(), kVersion, engine::FileSystem::System());
  EXPECT_FALSE(mine.Load());
  const struct {
    game::BestRunFile* by;
    int score;
    int kept;
  } offers[] = {{&mine, 500, 500},
                {&mine, 300, 500},
                {&other, 400, 500},
                {&other, 800, 800},
                {&mine, 600, 800}};
  for (const auto& offer : offers) {
    SCOPED_TRACE(offer.score);
    EXPECT_TRUE(offer.by->Offer(SmallRun(offer.score)));
    ASSERT_TRUE(mine.Load());
    EXPECT_EQ(mine.Load()->score, offer.kept);
  }
}

TEST(BestRunFileTest, ADamagedBestRunIsSetAsideAndNoneIsRaced) {
  const platform_tests::TempFolder folder;
  folder.Write("best_run.txt", "#v2\nrecording 1\ngame 1.0.0\nseed 4\n#crc32 00000000\n");
  game::BestRunFile best(folder.path(), kVersion, engine::FileSystem::System());
  EXPECT_FALSE(best.Load());
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "best_run.txt.damaged"));
  EXPECT_TRUE(best.Offer(SmallRun(9)));
  EXPECT_EQ(best.Load()->score, 9);
}

// A headless backend whose frames take uneven whole microseconds, as a window's do.
class JitteredBackend : public engine::HeadlessBackend {
 public:
  double FrameSeconds() override {
    ++frames_;
    return static_cast<double>(12000 + (frames_ * 7919) % 9000) / 1e6;
  }

 private:
  int frames_ = 0;
};

struct Played {
  std::string summary;
  std::optional<RunRecording> run;
};

std::string ButBest(const std::string& line) {
  return line.substr(0, line.find(" best="));
}

class JitteredReplayTest : public ::testing::Test {
 protected:
  JitteredReplayTest() {
    engine::Leaderboard::Install(nullptr);
    game::RegisterScenes(scenes_);
  }

  engine::Engine::Options Options(uint32_t seed) const {
    engine::Engine::Options options;
    options.seed = seed;
    options.dataDir = data_.path();
    options.assetDir = GAME_ASSET_DIR;
    return options;
  }

  // The bot drives a run on the jittered clock, recorded as the program records it.
  Played Record(int frames) {
    JitteredBackend backend;
    engine::Engine engine(backend, scenes_, Options(11));
    game::SetUpStore(engine.prefs());
    game::BestRunFile best(data_.path(), kVersion, engine::FileSystem::System());
    game::RunRecorder recorder(engine, kVersion, engine.seed(), best);
    game::RunSummary summary(backend);
    game::BotPilot bot;
    engine.LoadScene(game::RunScene);
    for (int frame = 0; frame < frames; ++frame) {
      recorder.BeforeFrame();
      bot.Act(engine.world());
      engine.RunFrame();
      recorder.AfterFrame();
      summary.Observe(engine);
    }
    recorder.Finish();
    return {summary.Line(engine), recorder.lastRun()};
  }

  // Plays a recording in a new engine seeded otherwise, from class-wide values left astray.
  std::string Replay(const RunRecording& run) {
    game::ResetSharedState();
    game::FuelStages::ThrustOn = true;
    game::FlipCounter::FlipCombo = 3;
    engine::HeadlessBackend backend;
    game::ReplayBackend clock(backend);
    clock.Play(run.frameSeconds, game::ReplayBackend::Escape::EndsProgram);
    engine::Engine engine(clock, scenes_, Options(99));
    game::RunSummary summary(backend, run.framesBefore);
    game::Replayer replayer(engine, run);
    replayer.Start();
    while (replayer.FeedNextFrame()) {
      engine.RunFrame();
      summary.Observe(engine);
    }
    return summary.Line(engine);
  }

  platform_tests::TempFolder data_;
  engine::SceneRegistry scenes_;
};

TEST_F(JitteredReplayTest, ARunOnUnevenFrameTimesReplaysToTheSameSummary) {
  const Played played = Record(1500);
  ASSERT_TRUE(played.run);
  EXPECT_EQ(played.run->frameSeconds.size(), 1500u);
  EXPECT_EQ(ButBest(Replay(*played.run)), ButBest(played.summary));
  EXPECT_NE(played.summary.find("score="), std::string::npos) << played.summary;
}

}  // namespace
