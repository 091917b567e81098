#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/RunRecording.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/CommandRun.h"
#include "tests/support/FolderBytes.h"

// Recordings made by the program and played back by it.
namespace {

using testing_support::CommandRun;
using testing_support::FolderBytes;
using testing_support::ReadText;

CommandRun RunGame(const std::string& arguments) {
  return testing_support::RunCommand(std::string(GAME_BINARY) + " " + arguments + " 2>&1");
}

// The summary line of a headless run (its last line of output) without its best score, which
// a replay does not share with the run it plays.
std::string SummaryButBest(const std::string& output) {
  const std::string body = output.substr(0, output.find_last_not_of('\n') + 1);
  const std::string line = body.substr(body.rfind('\n') + 1);
  return line.substr(0, line.find(" best="));
}

// A bot's run is played again to the same summary, and the recording of a five-minute run
// stays small.
TEST(ReplayTest, RecordedBotRunsReplayToTheSameSummary) {
  const platform_tests::TempFolder folder;
  for (int seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    const std::string file = (folder.path() / ("run" + std::to_string(seed))).string();
    const CommandRun run = RunGame("--headless --demo --scene RunScene --frames 1500 --seed " +
                                   std::to_string(seed) + " --record " + file);
    ASSERT_EQ(run.status, 0) << run.output;
    const CommandRun replay = RunGame("--headless --replay " + file);
    ASSERT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(SummaryButBest(replay.output), SummaryButBest(run.output));
    EXPECT_NE(SummaryButBest(run.output).find("score="), std::string::npos) << run.output;
  }
  const std::string file = (folder.path() / "long").string();
  ASSERT_EQ(RunGame("--headless --demo --scene RunScene --frames 18000 --record " + file).status,
            0);
  EXPECT_LE(std::filesystem::file_size(file), 256u * 1024u);
}

// A run after another in one program starts from what the first left (the clock, the flip
// combo, the device used last, the course's seed drawn for it) and still plays back the same.
TEST(ReplayTest, TheSecondRunOfAProgramReplaysToTheSameSummary) {
  const platform_tests::TempFolder folder;
  folder.Write("retry.txt", "10500 key-down r\n10501 key-up r\n");
  const std::string file = (folder.path() / "second").string();
  const CommandRun run =
      RunGame("--headless --demo --scene RunScene --frames 12500 --seed 3 --input " +
              (folder.path() / "retry.txt").string() + " --record " + file);
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(ReadText(file).find("frames-before 0\n"), std::string::npos)
      << "the retry did not start a second run";
  const CommandRun replay = RunGame("--headless --replay " + file);
  EXPECT_EQ(SummaryButBest(replay.output), SummaryButBest(run.output)) << replay.output;
}

// The run that sets a best is kept as the best run and plays back to that score; playing it
// leaves every byte of the data folder as it was, also when the folder is named.
TEST(ReplayTest, ANewBestStoresItsRunAndAReplayWritesNothing) {
  const platform_tests::TempFolder folder;
  const std::string data = (folder.path() / "data").string();
  const CommandRun run =
      RunGame("--headless --demo --scene RunScene --frames 10500 --seed 3 --data-dir " + data);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string best = run.output.substr(run.output.rfind("best=") + 5);
  ASSERT_NE(best, "0\n") << "the run set no best";
  const std::filesystem::path stored = std::filesystem::path(data) / "best_run.txt";
  ASSERT_TRUE(std::filesystem::exists(stored));

  const auto before = FolderBytes(data);
  const CommandRun replay =
      RunGame("--headless --replay " + stored.string() + " --data-dir " + data);
  EXPECT_EQ(replay.status, 0) << replay.output;
  EXPECT_NE(replay.output.find("score=" + best.substr(0, best.size() - 1)), std::string::npos)
      << replay.output;
  EXPECT_EQ(FolderBytes(data), before);
}

TEST(ReplayTest, ARecordingOfAnotherSimulationVersionIsRefusedNamingBoth) {
  const platform_tests::TempFolder folder;
  const std::string file = (folder.path() / "run").string();
  ASSERT_EQ(RunGame("--headless --demo --scene RunScene --frames 60 --record " + file).status, 0);
  game::RunRecording other = game::RunRecording::Read(file);
  other.simulation = game::kSimulationVersion + 1;
  ASSERT_TRUE(other.Write(file));
  const CommandRun refused = RunGame("--headless --replay " + file);
  EXPECT_EQ(refused.status, 2);
  for (const int version : {game::kSimulationVersion + 1, game::kSimulationVersion}) {
    EXPECT_NE(refused.output.find("simulation " + std::to_string(version)), std::string::npos)
        << refused.output;
  }
  EXPECT_EQ(refused.output.find("frames="), std::string::npos) << refused.output;
}

// A replay whose run comes out otherwise than recorded (here a frame took a microsecond more)
// says at which frame it was found to have left it, and fails.
TEST(ReplayTest, AReplayThatLeavesItsRunSaysWhereAndFails) {
  const platform_tests::TempFolder folder;
  const std::string file = (folder.path() / "run").string();
  ASSERT_EQ(RunGame("--headless --demo --scene RunScene --frames 600 --record " + file).status, 0);
  game::RunRecording nudged = game::RunRecording::Read(file);
  nudged.frameSeconds[300] += 1e-6;
  ASSERT_TRUE(nudged.Write(file));
  const CommandRun replay = RunGame("--headless --replay " + file);
  EXPECT_EQ(replay.status, 1);
  EXPECT_NE(replay.output.find("the replay left the recorded run at frame "), std::string::npos)
      << replay.output;
  EXPECT_NE(replay.output.find("frames=600"), std::string::npos) << replay.output;
}

TEST(ReplayTest, ACutRecordingIsRefusedWithAMessage) {
  const platform_tests::TempFolder folder;
  const std::string file = (folder.path() / "run").string();
  ASSERT_EQ(RunGame("--headless --demo --scene RunScene --frames 90 --record " + file).status, 0);
  const std::string whole = ReadText(file);
  const std::filesystem::path cut = folder.path() / "cut";
  for (size_t size = 0; size < whole.size(); ++size) {
    std::ofstream(cut, std::ios::binary | std::ios::trunc) << whole.substr(0, size);
    try {
      game::RunRecording::Read(cut);
      ADD_FAILURE() << "a recording cut at byte " << size << " was read";
    } catch (const std::invalid_argument& refused) {
      EXPECT_NE(std::string(refused.what()).find("cannot be played"), std::string::npos);
    }
  }
  const CommandRun refused = RunGame("--headless --replay " + cut.string());
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.output.find("cut short"), std::string::npos) << refused.output;
}

}  // namespace

namespace {

// A recording that cannot be written (here to a full disk) is said, and the program exits 1.
TEST(ReplayTest, ARecordingThatCannotBeWrittenIsSaid) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const CommandRun run =
      RunGame("--headless --demo --scene RunScene --frames 30 --record /dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("cannot write the recording /dev/full"), std::string::npos)
      << run.output;
}

}  // namespace
