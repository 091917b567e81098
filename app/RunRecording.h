#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/SimulationVersion.h"
#include "engine/core/FrameClock.h"

namespace game {

/// Everything that decides a run, and where its vehicle was drawn: enough to play the run
/// again to the same score and to show it as a ghost. Its text form is in docs/replays.md.
struct RunRecording {
  /// Version of the recording's own layout; a recording of another is refused.
  static constexpr int kFormat = 2;

  /// Where the vehicle was drawn, `seconds` of game time after the run began.
  struct Pose {
    float seconds = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;  ///< degrees about z
  };
  /// An input event, as scripted input writes it without its frame ("key-down left").
  struct Event {
    int frame = 0;  ///< counting the run's first frame as 1
    std::string line;
  };
  /// A hash of the run's state (RunStateHash) as a frame ended, once a second of game time.
  struct StateCheck {
    int frame = 0;  ///< counting the run's first frame as 1
    uint64_t hash = 0;
  };
  using Value = std::pair<std::string, std::string>;
  /// The refusal of a recording of another format or simulation version than this game's: a
  /// game of that version may still play it.
  struct OtherVersion : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
  };

  /// How the run played; a recording of another simulation version is refused.
  int simulation = kSimulationVersion;
  std::string gameVersion;  ///< the version of the game that recorded it
  uint32_t seed = 0;        ///< of the scripts' random numbers, given them as the run loaded
  int framesBefore = 0;     ///< frames the program ran before the run's first
  int score = 0;            ///< the best score the run set; 0 when it set none
  int bestBefore = 0;       ///< the best score the run had to beat
  engine::FrameClock::State clock;   ///< the clock as the run's first frame began
  std::vector<Value> shared;         ///< class-wide values the run starts from
  std::vector<Value> upgrades;       ///< the upgrade values in force
  std::vector<std::string> held;     ///< input events that make what was held as it began
  std::vector<double> frameSeconds;  ///< each frame's real time, as the clock was given it
  std::vector<Event> events;
  std::vector<StateCheck> checks;
  std::vector<Pose> poses;

  /// The records of the text form, without the format and integrity lines.
  std::vector<std::string> Records() const;
  /// Reads records back; throws std::invalid_argument with a message for records that are
  /// cut, damaged or past a bound (RecordingLimits), OtherVersion for another format or
  /// simulation version than this game's. Throws nothing else, for any records.
  static RunRecording FromRecords(const std::vector<std::string>& records);
  /// Reads a recording from a file, which must be whole, sealed and within
  /// RecordingLimits::kMostBytes (read no further); throws as FromRecords does, with a message
  /// naming the file.
  static RunRecording Read(const std::filesystem::path& file);
  /// Writes the sealed text to a file; false with a message on stderr when it cannot.
  bool Write(const std::filesystem::path& file) const;
  /// Scripted input (docs/engine.md) of the events, frames counting from 1.
  std::string EventScript() const;
};

}  // namespace game
