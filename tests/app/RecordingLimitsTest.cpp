// SPDX-License-Identifier: MIT
// The recorder stops at the bounds the reader holds a recording to, so that what it writes
// always reads back.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/RecordingLimits.h"
#include "app/RunRecording.h"
#include "engine/prefs/RecordFile.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/CommandRun.h"

namespace {

using game::RunRecording;
namespace Limits = game::RecordingLimits;

// Pauses the run at its fifth frame, then presses and lets go of a key `presses` times, one
// event a frame.
std::string PausedPresses(int presses) {
  std::string script = "5 key-down escape\n6 key-up escape\n";
  for (int i = 0; i < presses; ++i) {
    script += std::to_string(10 + i) + (i % 2 ? " key-up a\n" : " key-down a\n");
  }
  return script;
}

struct AtABound {
  const char* what;
  int64_t frames;
  int presses;
  const char* said;
};

// The recorder's longest run and its most eventful: a player sitting paused, or pressing keys
// while paused, past a bound. The run goes on; its recording stops at the bound and reads back.
TEST(RecordingLimitsTest, TheRecordersLongestAndMostEventfulRunsReadBack) {
  const AtABound cases[] = {
      {"frames", Limits::kMostFrames + 100, 0, "holds no more frames"},
      {"events", Limits::kMostEvents + 100, static_cast<int>(Limits::kMostEvents) + 50,
       "holds no more input events"},
  };
  for (const AtABound& c : cases) {
    SCOPED_TRACE(c.what);
    const platform_tests::TempFolder folder;
    folder.Write("input.txt", PausedPresses(c.presses));
    const std::filesystem::path file = folder.path() / "run.txt";
    const testing_support::CommandRun run = testing_support::RunCommand(
        std::string(GAME_BINARY) + " --headless --scene RunScene --frames " +
        std::to_string(c.frames) + " --input " + (folder.path() / "input.txt").string() +
        " --record " + file.string() + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("frames=" + std::to_string(c.frames)), std::string::npos)
        << "the run goes on: " << run.output;
    const RunRecording read = RunRecording::Read(file);
    EXPECT_EQ(c.presses == 0 ? std::ssize(read.frameSeconds) : std::ssize(read.events),
              c.presses == 0 ? Limits::kMostFrames : Limits::kMostEvents);
  }
}

// A recording at every bound at once, its records as long as the recorder writes them: it reads
// back, and its file is within the bound of a file.
TEST(RecordingLimitsTest, ARecordingAtEveryBoundReadsBackWithinTheFileBound) {
  RunRecording run;
  run.gameVersion = "0.1.0";
  run.clock = {Limits::kLongestFrameSeconds, Limits::kLongestFrameSeconds,
               Limits::kMostTimeScale,       Limits::kMostClockSeconds,
               Limits::kMostClockSeconds,    Limits::kMostFramesBefore};
  for (int64_t i = 0; i < Limits::kMostWrittenFrames; ++i) {
    const double seconds = (i % 2 ? 1.0 / 3.0 : 1.0 / 7.0) * (1.0 - 1e-9 * static_cast<double>(i));
    const int64_t count = i + 1 < Limits::kMostWrittenFrames
                              ? 1
                              : Limits::kMostFrames - Limits::kMostWrittenFrames + 1;
    run.frameSeconds.insert(run.frameSeconds.end(), count, seconds);
  }
  for (int64_t i = 0; i < Limits::kMostEvents; ++i) {
    run.events.push_back({static_cast<int>(i * 4 + 1), "pad-axis rightx -0.123456791"});
  }
  for (int64_t i = 0; i < Limits::kMostChecks; ++i) {
    run.checks.push_back({static_cast<int>(i * 40 + 1), 0xfedcba9876543210u});
  }
  for (int64_t i = 0; i < Limits::kMostPoses; ++i) {
    run.poses.push_back(
        {10000.0f + static_cast<float>(i) / 10.0f, -123456.78f, -9876.54f, -359.9f});
  }
  const std::string text = engine::RecordFile::Sealed(run.Records());
  EXPECT_LE(text.size(), Limits::kMostBytes);
  const platform_tests::TempFolder folder;
  folder.Write("run.txt", text);
  const RunRecording read = RunRecording::Read(folder.path() / "run.txt");
  EXPECT_EQ(read.frameSeconds, run.frameSeconds);
  EXPECT_EQ(read.events.size(), run.events.size());
  EXPECT_EQ(read.poses.size(), run.poses.size());
}

}  // namespace
