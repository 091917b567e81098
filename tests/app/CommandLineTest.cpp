#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/CommandRun.h"
#include "tests/support/TextCount.h"

namespace {

using game::ParseCommandLine;

TEST(CommandLineTest, GoodArgumentsFillTheOptions) {
  // Values come in both forms, after a space and after an equals sign as in --fps=30.
  const auto parsed =
      ParseCommandLine({"--headless", "--frames", "5400", "--fps=30", "--seed", "11", "--scene",
                        "RunScene", "--window", "1600x900", "--demo", "--data-dir", "/tmp/d",
                        "--leaderboard", "none", "--assets", "/srv/art"});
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
  EXPECT_EQ(o.assetDir, "/srv/art");
}

TEST(CommandLineTest, MistakesAreNamed) {
  // Each text is a part of the message, so the wording around it may change. 99999999999 is past
  // 4294967295, the largest unsigned 32-bit number, and --headless takes no value, so
  // --headless=yes is an unknown option.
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
      {{"--assets"}, "--assets needs a value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    EXPECT_NE(ParseCommandLine(c.arguments).error.find(c.mentions), std::string::npos)
        << ParseCommandLine(c.arguments).error;
  }
}

using ProgramRun = testing_support::CommandRun;

// The arguments go to the shell unquoted, so a path passed here must hold no space.
ProgramRun RunGame(const std::string& arguments) {
  return testing_support::RunCommand(std::string(GAME_BINARY) + " " + arguments + " 2>&1");
}

TEST(GameBinaryTest, AHeadlessRunPrintsItsSummaryAndBadInputExitsWithTwo) {
  const std::string data = testing::TempDir() + "game-binary-test";
  // Twelve frames are over before the splash screen's two seconds, so the summary still names
  // SplashScene.
  const ProgramRun run = RunGame("--headless --frames 12 --data-dir " + data);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("frames=12 scene=SplashScene"), std::string::npos) << run.output;

  EXPECT_EQ(RunGame("--frames").status, 2);
  EXPECT_EQ(RunGame("--headless --scene Nowhere").status, 2);
  const std::string script = testing::TempDir() + "bad-input.txt";
  // The stream is a temporary, closed at the end of the statement, so the text is written out
  // before the game reads it. The fault is in the second line, counted from 1.
  std::ofstream(script) << "1 down 0 10 10\n2 wiggle 0\n";
  const ProgramRun bad = RunGame("--headless --frames 3 --input " + script);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("line 2"), std::string::npos) << bad.output;
  EXPECT_EQ(RunGame("--help").status, 0);
}

// A --data-dir that is a file or a pipe is a bad value, said as such, not damaged settings.
TEST(GameBinaryTest, ADataDirThatIsNoFolderExitsWithTwo) {
  const std::filesystem::path file = testing::TempDir() + "data-dir-file";
  const std::filesystem::path pipe = testing::TempDir() + "data-dir-pipe";
  std::ofstream(file) << "best_score=3\n";
  std::filesystem::remove(pipe);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::filesystem::path& notAFolder : {file, pipe}) {
    const ProgramRun run = RunGame("--headless --frames 3 --data-dir " + notAFolder.string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--data-dir " + notAFolder.string() + " is not a folder"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("damaged"), std::string::npos) << run.output;
  }
  std::filesystem::remove(pipe);
}

using testing_support::Count;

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
  // Two hundred frames outlast the splash screen, so MainMenuScene shows that the game went on
  // after its failed saves.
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
    // Seed, frames and data folder are the same for both runs; the outputs are compared whole,
    // stderr included.
    const ProgramRun first = RunGame(arguments);
    const ProgramRun second = RunGame(arguments);
    EXPECT_EQ(first.status, 0);
    // Guards against two equal outputs that tell of no run at all, such as the same error twice.
    EXPECT_NE(first.output.find("distance="), std::string::npos) << first.output;
    EXPECT_EQ(first.output, second.output);
  }
}

// Every file and folder under a folder.
std::vector<std::filesystem::path> Contents(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    found.push_back(entry.path());
  }
  return found;
}

// A file that cannot be opened reads as an empty text, so the searches in it fail and the test
// with them.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Without --data-dir a demo or headless run keeps its settings and scores in a temporary folder
// of its own, says so on stderr and removes it at exit: nothing reaches the player's folders,
// and stdout keeps only the summary.
TEST(GameBinaryTest, DemoAndHeadlessRunsLeaveThePlayersFoldersAlone) {
  for (const char* arguments : {"--headless --frames 60",
                                "--headless --scene RunScene --demo "
                                "--frames 300 --seed 3"}) {
    SCOPED_TRACE(arguments);
    const platform_tests::TempFolder root;
    const std::filesystem::path home = root.path() / "home", temporary = root.path() / "tmp";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(temporary);
    // HOME and the XDG folders point into home, so a stray write would land where Contents finds
    // it. Stderr goes to a file beside home and temporary, which leaves stdout alone in the output
    // and both folders free to be checked for emptiness.
    const ProgramRun run = testing_support::RunCommand(
        "env HOME=" + home.string() + " XDG_DATA_HOME=" + (home / "data").string() +
        " XDG_CONFIG_HOME=" + (home / "config").string() + " TMPDIR=" + temporary.string() + " " +
        GAME_BINARY + " " + arguments + " 2>" + (root.path() / "stderr").string());
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.output.starts_with("frames=")) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    const std::string said = ReadText(root.path() / "stderr");
    EXPECT_NE(said.find(temporary.string() + "/rocket-run-"), std::string::npos) << said;
    EXPECT_NE(said.find("removed at exit"), std::string::npos) << said;
    EXPECT_TRUE(Contents(home).empty());
    // The folder named on stderr was made in here, so an empty one proves the removal took place.
    EXPECT_TRUE(Contents(temporary).empty());
  }
}

TEST(GameBinaryTest, ADemoWithoutATemporaryFolderSaysHowToNameOne) {
  // TMPDIR names a folder that does not exist, so the run has nowhere of its own to put its data.
  const ProgramRun refused =
      testing_support::RunCommand(std::string("TMPDIR=/nonexistent/tmp ") + GAME_BINARY +
                                  " --headless --demo --frames 10 2>&1");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.output.find("--data-dir DIR"), std::string::npos) << refused.output;
}

// A windowed start with no display says so and exits 1 instead of running unseen; a run that
// would go on forever is bounded by the frames and by a timeout.
TEST(GameBinaryTest, AWindowedStartWithoutADisplaySaysSoAndExitsWithOne) {
  const std::string data = testing::TempDir() + "no-display";
  // With the three variables unset, SDL is told of no X11 or Wayland display and of no driver to
  // use. A run that timeout has to stop ends with 124, which fails the check for 1.
  const ProgramRun run = testing_support::RunCommand(
      std::string("env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY timeout 60 ") +
      GAME_BINARY + " --frames 30 --data-dir " + data + " 2>&1");
  // Removed before the skip, which leaves the test at once.
  std::filesystem::remove_all(data);
  if (run.status == 0) GTEST_SKIP() << "this machine has a display without X11 or Wayland";
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("cannot open a window"), std::string::npos) << run.output;
}

// A program that finds no assets names where it looked; runs that draw nothing go on.
TEST(GameBinaryTest, MissingAssetsAreNamedWithWhereTheProgramLooked) {
  const ProgramRun named = RunGame("--assets /nonexistent/art --headless --frames 1");
  EXPECT_EQ(named.status, 2);
  EXPECT_NE(named.output.find("'/nonexistent/art' (--assets)"), std::string::npos) << named.output;

  const platform_tests::TempFolder root;
  const std::filesystem::path alone = root.path() / "bin" / "rocket-run";
  std::filesystem::create_directories(alone.parent_path());
  std::filesystem::copy_file(GAME_BINARY, alone);
  const std::string run =
      alone.string() + " --headless --frames 1 --data-dir " + (root.path() / "data").string();
  const ProgramRun drawing = testing_support::RunCommand(run + " --screenshot s.png 2>&1");
  EXPECT_EQ(drawing.status, 1);
  for (const std::filesystem::path& place :
       {root.path() / "share/rocket-run", root.path() / "bin/assets"}) {
    EXPECT_NE(drawing.output.find(std::string("'") + place.string() + "'"), std::string::npos)
        << drawing.output;
  }
  EXPECT_EQ(testing_support::RunCommand(run + " 2>&1").status, 0);
}

}  // namespace
