#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/CommandLine.h"

namespace {

using game::ParseCommandLine;

TEST(CommandLineTest, GoodArgumentsFillTheOptions) {
  const auto parsed = ParseCommandLine({"--headless", "--frames", "5400", "--fps=30", "--seed",
                                        "11", "--scene", "RunScene", "--window", "1600x900",
                                        "--demo", "--data-dir", "/tmp/d", "--leaderboard", "none"});
  ASSERT_EQ(parsed.error, "");
  const auto& o = parsed.options;
  EXPECT_TRUE(o.headless && o.demo && o.seedGiven);
  EXPECT_EQ(o.frames, 5400);
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.seed, 11u);
  EXPECT_EQ(o.scene, "RunScene");
  EXPECT_EQ(o.windowWidth, 1600);
  EXPECT_EQ(o.windowHeight, 900);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.leaderboard, "none");
}

TEST(CommandLineTest, MistakesAreNamed) {
  const struct {
    std::vector<std::string> arguments;
    const char* mentions;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "bad value 'ten' for --frames"},
      {{"--frames", "0"}, "bad value '0'"},
      {{"--fps", "-5"}, "bad value '-5' for --fps"},
      {{"--seed", "99999999999"}, "bad value"},
      {{"--window", "800"}, "WIDTHxHEIGHT"},
      {{"--leaderboard", "online"}, "none or local"},
      {{"--headless=yes"}, "unknown option"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    EXPECT_NE(ParseCommandLine(c.arguments).error.find(c.mentions), std::string::npos)
        << ParseCommandLine(c.arguments).error;
  }
}

struct ProgramRun {
  int status;
  std::string output;
};

ProgramRun RunGame(const std::string& arguments) {
  const std::string command = std::string(GAME_BINARY) + " " + arguments + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  const int status = pclose(pipe.release());
  return {WEXITSTATUS(status), output};
}

TEST(GameBinaryTest, AHeadlessRunPrintsItsSummaryAndBadInputExitsWithTwo) {
  const std::string data = testing::TempDir() + "game-binary-test";
  const ProgramRun run = RunGame("--headless --frames 12 --data-dir " + data);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("frames=12 scene=SplashScene"), std::string::npos) << run.output;

  EXPECT_EQ(RunGame("--frames").status, 2);
  EXPECT_EQ(RunGame("--headless --scene Nowhere").status, 2);
  const std::string script = testing::TempDir() + "bad-input.txt";
  std::ofstream(script) << "1 down 0 10 10\n2 wiggle 0\n";
  const ProgramRun bad = RunGame("--headless --frames 3 --input " + script);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("line 2"), std::string::npos) << bad.output;
  EXPECT_EQ(RunGame("--help").status, 0);
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The summary's best= is what the game read from the data folder; a folder that refuses every
// write is reported once, the first launch's three stores and the write at exit included.
TEST(GameBinaryTest, TheSummaryShowsTheBestReadAndARefusingFolderIsReportedOnce) {
  const std::filesystem::path kept = testing::TempDir() + "summary-best";
  std::filesystem::create_directories(kept);
  std::ofstream(kept / "settings.txt") << "# an older file\nbest_score=4157\n";
  const ProgramRun read = RunGame("--headless --frames 200 --data-dir " + kept.string());
  EXPECT_NE(read.output.find(" best=4157"), std::string::npos) << read.output;

  // A folder where the temporary file must go refuses every write, also for root.
  const std::filesystem::path refusing = testing::TempDir() + "summary-refusing";
  std::filesystem::create_directories(refusing / "settings.txt.tmp");
  const ProgramRun refused = RunGame("--headless --frames 200 --data-dir " + refusing.string());
  EXPECT_EQ(refused.status, 0);
  EXPECT_EQ(Count(refused.output, "could not save"), 1) << refused.output;
  EXPECT_NE(refused.output.find("scene=MainMenuScene"), std::string::npos) << refused.output;
  std::filesystem::remove_all(kept);
  std::filesystem::remove_all(refusing);
}

// A run is decided by its seed and its input alone: the bot's runs of a seed play the same in
// two processes.
TEST(GameBinaryTest, ABotRunOfASeedIsTheSameEveryTime) {
  for (const char* seed : {"3", "11"}) {
    SCOPED_TRACE(seed);
    const std::string arguments = std::string("--headless --scene RunScene --demo --frames 3000 ") +
                                  "--seed " + seed + " --data-dir " + testing::TempDir() +
                                  "same-run-" + seed;
    const ProgramRun first = RunGame(arguments);
    const ProgramRun second = RunGame(arguments);
    EXPECT_EQ(first.status, 0);
    EXPECT_NE(first.output.find("distance="), std::string::npos) << first.output;
    EXPECT_EQ(first.output, second.output);
  }
}

}  // namespace
