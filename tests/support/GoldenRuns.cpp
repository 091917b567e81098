// SPDX-License-Identifier: MIT
#include "tests/support/GoldenRuns.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/CommandRun.h"

namespace testing_support {

namespace {

// The last line of a program's output.
std::string LastLine(const std::string& output) {
  // With no text before the trailing newlines, find_last_not_of gives npos, which plus 1 wraps to
  // 0, so the body is empty.
  const std::string body = output.substr(0, output.find_last_not_of('\n') + 1);
  // A body of one line has no newline, and npos + 1 again gives 0, the whole body; "a\nb\n\n"
  // gives "b".
  return body.substr(body.rfind('\n') + 1);
}

}  // namespace

std::vector<GoldenRun> GoldenRuns() {
  const std::filesystem::path folder = GAME_GOLDEN_DIR;
  std::ifstream list(folder / "summaries.txt");
  std::vector<GoldenRun> runs;
  for (std::string line; std::getline(list, line);) {
    const std::string name = line.substr(0, line.find(' '));
    runs.push_back({name, folder / "runs" / (name + ".txt"), line.substr(name.size() + 1)});
  }
  return runs;
}

void ExpectGoldenReplays(const std::string& program) {
  const std::vector<GoldenRun> runs = GoldenRuns();
  // An unreadable list also gives no runs, and without this stop the loop would pass having
  // replayed nothing.
  ASSERT_FALSE(runs.empty()) << "no golden recordings in " << GAME_GOLDEN_DIR;
  for (const GoldenRun& run : runs) {
    SCOPED_TRACE(run.name);
    const CommandRun replay = RunCommand("timeout 300 " + program + " --headless --replay " +
                                         run.file.string() + " 2>&1");
    // EXPECT rather than ASSERT, so the remaining recordings are still replayed.
    EXPECT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(LastLine(replay.output), run.summary);
  }
}

}  // namespace testing_support
