// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

namespace game {

/// The bounds of a recording, which its reader checks before it allocates for what a record
/// promises, and at which the recorder stops recording a run rather than write one the reader
/// refuses. Every bound leaves real runs a wide margin: the game's longest run takes a few
/// minutes (a five-minute bot run: 18,000 frames, 5,000 events, 3,000 poses, 130 KB), but a
/// player may sit paused on the results or the pause menu for long.
namespace RecordingLimits {

/// The whole sealed file.
constexpr std::size_t kMostBytes = 16 << 20;
/// One record: a line of frame times, the longest, holds 16 runs of under 30 characters.
constexpr std::size_t kMostRecordBytes = 1024;
/// Frames as written, each run of equal frame times counting once: 55 minutes of a window's
/// frames, each of its own length, at 60 frames a second.
constexpr int64_t kMostWrittenFrames = 200'000;
/// Frames as played, runs expanded: over two hours at 60 frames a second (8 bytes each once
/// read).
constexpr int64_t kMostFrames = 500'000;
/// Input events: the bot pilot, which presses keys far more often than a player, sends one in
/// four frames.
constexpr int64_t kMostEvents = 100'000;
/// Poses, ten a second of game time, and state checks, one a second: nearly three hours.
constexpr int64_t kMostPoses = 100'000;
constexpr int64_t kMostChecks = 10'000;
/// Class-wide values and what was held at the start, together.
constexpr int64_t kMostStartRecords = 256;
/// A frame's real time: the engine clamps a window's to 1/3 s; a headless run's is 1/fps, at
/// most 1 s. A frame time of 0 or less is refused.
constexpr double kLongestFrameSeconds = 1.0;
/// The time scale as the game sets it: 0 while paused, 1 while playing.
constexpr float kMostTimeScale = 1.0f;
/// Game and real time at the run's start: over thirty years.
constexpr double kMostClockSeconds = 1e9;
/// Frames the program ran before the run, and the clock's frame count then.
constexpr int64_t kMostFramesBefore = 1'000'000'000'000;

}  // namespace RecordingLimits

}  // namespace game
