// SPDX-License-Identifier: MIT
// The golden recordings replay in this build, as in every other (tools/golden/matrix.sh), to
// their summaries and every state hash they hold.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "app/RunRecording.h"
#include "tests/support/CommandRun.h"
#include "tests/support/GoldenRuns.h"

namespace {

using testing_support::GoldenRun;
using testing_support::GoldenRuns;

TEST(GoldenReplayTest, TheGameReplaysEveryGoldenRecordingToItsSummary) {
  testing_support::ExpectGoldenReplays(GAME_BINARY);
}

TEST(GoldenReplayTest, TheReplayCheckerReplaysEveryGoldenRecordingToItsSummary) {
  for (const GoldenRun& run : GoldenRuns()) {
    SCOPED_TRACE(run.name);
    const testing_support::CommandRun check = testing_support::RunCommand(
        std::string("timeout 300 ") + GAME_REPLAY_BINARY + " " + run.file.string() + " 2>&1");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, run.file.string() + " " + run.summary + "\n");
  }
}

// The set holds the bot's runs, the keys' and the fingers' on uneven frame times, and at least
// ten runs played in the browser page, and stays small enough to replay in every build.
TEST(GoldenReplayTest, TheGoldenSetHoldsEveryKindOfRunAndStaysSmall) {
  int frames = 0;
  int pageRuns = 0;
  for (const std::string kind : {"bot-", "keys-", "touch-", "page-"}) {
    int runs = 0;
    for (const GoldenRun& golden : GoldenRuns()) {
      if (!golden.name.starts_with(kind)) continue;
      const game::RunRecording run = game::RunRecording::Read(golden.file);
      frames += static_cast<int>(run.frameSeconds.size());
      const bool even = std::all_of(run.frameSeconds.begin(), run.frameSeconds.end(),
                                    [&](double t) { return t == run.frameSeconds.front(); });
      EXPECT_EQ(even, kind == "bot-" || kind == "keys-") << golden.name;
      ++runs;
    }
    EXPECT_GE(runs, 3) << kind;
    if (kind == "page-") pageRuns = runs;
  }
  EXPECT_GE(pageRuns, 10);
  EXPECT_LE(frames, 60000);
}

}  // namespace
