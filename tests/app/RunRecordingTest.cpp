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
#include "engine/prefs/PrefsStore.h"
#include "engine/services/LeaderboardService.h"
#include "hud/CountFormat.h"
#include "hud/FuelStages.h"
#include "hud/RunResults.h"
#include "run/FlipCounter.h"
#include "scenes/Scenes.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/FolderBytes.h"
#include "tests/support/SharedState.h"

namespace {

using game::RunRecording;

constexpr const char* kVersion = "1.0.0";

RunRecording SmallRun(int score) {
  RunRecording run;
  run.gameVersion = kVersion;
  run.seed = 42;
  run.score = score;
  run.bestBefore = 3;
  run.frameSeconds = {1.0 / 60.0, 1.0 / 60.0, 0.016683, 0.000001, 1.0 / 3.0};
  run.events = {{2, "key-down left shift"}, {2, "down 1 0.1 719.5"}, {5, "cancel-all"}};
  run.checks = {{1, 0x0123456789abcdefu}, {5, 0xfedcba9876543210u}};
  return run;
}

// Frame times, values, events and state checks read back exactly as they were.
TEST(RunRecordingTest, RecordsReadBackExactly) {
  const RunRecording run = SmallRun(7);
  const RunRecording read = RunRecording::FromRecords(run.Records());
  EXPECT_EQ(read.frameSeconds, run.frameSeconds);
  EXPECT_EQ(read.EventScript(), run.EventScript());
  EXPECT_EQ(read.bestBefore, 3);
  ASSERT_EQ(read.checks.size(), 2u);
  EXPECT_EQ(read.checks[1].hash, 0xfedcba9876543210u);
  EXPECT_EQ(read.Records(), run.Records());
}

// Recordings are played by the simulation version that recorded them, whatever the version of
// the game.
TEST(RunRecordingTest, ARecordingOfAnotherFormatOrSimulationIsRefusedNamingBoth) {
  const std::string ours = "simulation " + std::to_string(game::kSimulationVersion);
  const std::string other = "simulation " + std::to_string(game::kSimulationVersion + 1);
  const struct {
    std::string record;
    int at;
    std::string mentions[2];
  } cases[] = {
      {"recording 1", 0, {"recording 1", "recording 2"}},
      {other, 1, {other, ours}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    auto records = SmallRun(7).Records();
    records[c.at] = c.record;
    try {
      RunRecording::FromRecords(records);
      ADD_FAILURE() << "read";
    } catch (const std::invalid_argument& refused) {
      for (const std::string& part : c.mentions) {
        EXPECT_NE(std::string(refused.what()).find(part), std::string::npos) << refused.what();
      }
    }
  }
  auto ofAnotherGame = SmallRun(7).Records();
  ofAnotherGame[2] = "game 0.9.0";
  EXPECT_EQ(RunRecording::FromRecords(ofAnotherGame).gameVersion, "0.9.0");
}

TEST(RunRecordingTest, StateChecksOutOfOrderOrPastTheEndAreRefused) {
  for (const std::vector<RunRecording::StateCheck>& checks :
       std::vector<std::vector<RunRecording::StateCheck>>{{{2, 1}, {2, 1}}, {{0, 1}}, {{6, 1}}}) {
    RunRecording run = SmallRun(7);
    run.checks = checks;
    EXPECT_THROW(RunRecording::FromRecords(run.Records()), std::invalid_argument)
        << checks.front().frame;
  }
  auto records = SmallRun(7).Records();
  for (std::string& record : records) {
    if (record.starts_with("h 5 ")) record = "h 5 fedcba98765432";
  }
  EXPECT_THROW(RunRecording::FromRecords(records), std::invalid_argument) << "a short hash";
}

// Records lost from the end are told by the end record, also where no integrity line guards
// them (a stored file read in the older format).
TEST(RunRecordingTest, RecordsLostFromTheEndAreRefused) {
  const auto whole = SmallRun(7).Records();
  for (size_t kept = 0; kept < whole.size(); ++kept) {
    const std::vector<std::string> cut(whole.begin(), whole.begin() + static_cast<long>(kept));
    EXPECT_THROW(RunRecording::FromRecords(cut), std::invalid_argument) << kept;
  }
}

// The best run file keeps the better run, also against what another copy of the game stored.
TEST(BestRunFileTest, AWorseRunKeepsTheStoredOneAndABetterReplacesIt) {
  const platform_tests::TempFolder folder;
  game::BestRunFile mine(folder.path(), engine::FileSystem::System());
  game::BestRunFile other(folder.path(), engine::FileSystem::System());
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
  game::BestRunFile best(folder.path(), engine::FileSystem::System());
  EXPECT_FALSE(best.Load());
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "best_run.txt.damaged"));
  EXPECT_TRUE(best.Offer(SmallRun(9)));
  EXPECT_EQ(best.Load()->score, 9);
}

// A best run of another simulation version cannot be raced or played, but it stays where it
// is until a new best takes its place, and then is kept as the previous one.
TEST(BestRunFileTest, ABestRunOfAnotherSimulationIsKeptButNotRaced) {
  const platform_tests::TempFolder folder;
  RunRecording older = SmallRun(900);
  older.simulation = game::kSimulationVersion - 1;
  ASSERT_TRUE(game::BestRunFile(folder.path(), engine::FileSystem::System()).Offer(older));
  const std::string stored = testing_support::ReadText(folder.path() / "best_run.txt");

  game::BestRunFile best(folder.path(), engine::FileSystem::System());
  EXPECT_FALSE(best.Load());
  EXPECT_EQ(testing_support::ReadText(folder.path() / "best_run.txt"), stored);
  EXPECT_TRUE(best.Offer(SmallRun(5)));
  EXPECT_EQ(best.Load()->score, 5);
  EXPECT_EQ(testing_support::ReadText(folder.path() / "best_run.txt.prev"), stored);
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
  std::optional<RunRecording> best;  // as stored in the frame that set it
};

// What a replay ended on.
struct Replayed {
  std::string summary;
  int leftRunAt = 0;
  int frames = 0;
  std::string scoreShown;
  std::string bestShown;
  bool countedUp = false;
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

  // A run on the jittered clock, driven by the bot or by nobody, recorded as the program
  // records it, after a best of `best` is stored.
  Played Record(int frames, bool bot = true, int best = 0) {
    JitteredBackend backend;
    engine::Engine engine(backend, scenes_, Options(11));
    game::SetUpStore(engine.prefs());
    engine.prefs().SetInt(game::BestScoreKey, best);
    game::BestRunFile bestRun(data_.path(), engine::FileSystem::System());
    game::RunRecorder recorder(engine, kVersion, engine.seed(), bestRun);
    game::RunSummary summary(backend);
    game::BotPilot pilot;
    engine.LoadScene(game::RunScene);
    for (int frame = 0; frame < frames; ++frame) {
      recorder.BeforeFrame();
      if (bot) pilot.Act(engine.world());
      engine.RunFrame();
      recorder.AfterFrame();
      summary.Observe(engine);
    }
    recorder.Finish();
    return {summary.Line(engine), recorder.lastRun(), bestRun.Load()};
  }

  // Plays a recording in a new engine seeded otherwise, from class-wide values left astray.
  Replayed Replay(const RunRecording& run,
                  game::Replayer::Ending ending = game::Replayer::Ending::LastFrame) {
    game::ResetSharedState();
    game::FuelStages::ThrustOn = true;
    game::FlipCounter::FlipCombo = 3;
    const platform_tests::TempFolder scratch;
    engine::HeadlessBackend backend;
    game::ReplayBackend clock(backend);
    clock.Play(run.frameSeconds, game::ReplayBackend::Escape::EndsProgram);
    engine::Engine::Options options = Options(99);
    options.dataDir = scratch.path();
    engine::Engine engine(clock, scenes_, options);
    game::RunSummary summary(backend, run.framesBefore);
    game::Replayer replayer(engine, run, ending);
    replayer.Start();
    Replayed replayed;
    while (replayer.FeedNextFrame()) {
      engine.RunFrame();
      replayer.AfterFrame();
      summary.Observe(engine);
      ++replayed.frames;
    }
    replayed.summary = summary.Line(engine);
    replayed.leftRunAt = replayer.leftRunAt();
    ReadResults(engine, replayed);
    return replayed;
  }

  static void ReadResults(engine::Engine& engine, Replayed& replayed) {
    for (const auto& object : engine.world().objects()) {
      const game::RunResults* results = object->GetComponent<game::RunResults>();
      if (!results || !results->resultsShown) continue;
      replayed.countedUp = results->shownScore == results->finalScore;
      replayed.scoreShown = results->scoreLabel1->textMesh()->text;
      replayed.bestShown = results->bestLabel1->textMesh()->text;
    }
  }

  platform_tests::TempFolder data_;
  engine::SceneRegistry scenes_;
};

// The run plays again frame for frame: every state the recording checked is the replay's.
TEST_F(JitteredReplayTest, ARunOnUnevenFrameTimesReplaysToTheSameSummary) {
  const Played played = Record(1500);
  ASSERT_TRUE(played.run);
  EXPECT_EQ(played.run->frameSeconds.size(), 1500u);
  EXPECT_GE(played.run->checks.size(), 20u) << "a check every second of game time";
  const Replayed replayed = Replay(*played.run);
  EXPECT_EQ(replayed.leftRunAt, 0);
  EXPECT_EQ(ButBest(replayed.summary), ButBest(played.summary));
  EXPECT_NE(played.summary.find("score="), std::string::npos) << played.summary;
}

// A run whose 100th frame took a microsecond more than recorded leaves it there, and the replay
// names the first checked frame after that.
TEST_F(JitteredReplayTest, AReplayThatLeavesItsRunNamesTheFirstFrameFoundOff) {
  const Played played = Record(1500);
  ASSERT_TRUE(played.run);
  RunRecording nudged = *played.run;
  nudged.frameSeconds[99] += 1e-6;
  int firstCheckAfter = 0;
  for (const RunRecording::StateCheck& check : nudged.checks) {
    if (check.frame >= 100 && firstCheckAfter == 0) firstCheckAfter = check.frame;
  }
  EXPECT_EQ(Replay(nudged).leftRunAt, firstCheckAfter);
  EXPECT_EQ(Replay(*played.run).leftRunAt, 0) << "the run itself still replays";
}

// The best run, stored in the frame that revealed its results, played on its own goes on to
// show them counted up, against the best it had to beat.
TEST_F(JitteredReplayTest, AReplayOfTheBestRunEndsOnItsCountedUpResults) {
  const Played played = Record(3000, false, 120);
  ASSERT_TRUE(played.best) << "the run set no best: " << played.summary;
  const int frames = static_cast<int>(played.best->frameSeconds.size());
  ASSERT_LT(frames, 3000);
  const Replayed replayed = Replay(*played.best, game::Replayer::Ending::Results);
  EXPECT_EQ(replayed.leftRunAt, 0);
  EXPECT_GT(replayed.frames, frames);
  EXPECT_TRUE(replayed.countedUp);
  EXPECT_EQ(replayed.scoreShown, game::FormatCount(played.best->score));
  EXPECT_EQ(replayed.bestShown, game::FormatCount(120));

  const Replayed cut = Replay(*played.best);
  EXPECT_EQ(cut.frames, frames) << "a watched replay ends with its recording";
  EXPECT_FALSE(cut.countedUp);
}

}  // namespace
