#include "app/RunRecording.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "app/RecordingLimits.h"
#include "app/SharedStart.h"
#include "app/SimulationVersion.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/NumberText.h"
#include "engine/core/QuotedText.h"
#include "engine/platform/headless/InputScript.h"
#include "engine/prefs/RecordFile.h"

namespace game {

namespace {

// Frame times of one value in a row are written once with their count ("0.016667*600"), and
// this many such runs go on a line.
constexpr size_t kRunsPerLine = 16;

// Poses only draw the ghost: hundredths of a unit and tenths of a degree are finer than a
// pixel, and keep a recording small.
std::string Rounded(float value, int decimals) {
  return engine::FixedText(value, decimals);
}

template <class Number>
Number Parse(std::string_view word) {
  Number value{};
  if (!engine::ReadNumber(word, value)) {
    throw std::invalid_argument(engine::QuotedText(word) + " is not a number");
  }
  return value;
}

void Expect(bool good, const std::string& what) {
  if (!good) throw std::invalid_argument(what);
}

template <class Number>
Number ParseFinite(std::string_view word) {
  const Number value = Parse<Number>(word);
  Expect(std::isfinite(value), engine::QuotedText(word) + " is not a finite number");
  return value;
}

// A number from `least` to `most`; one that is not a number (NaN) is out of range too.
template <class Number>
Number ParseWithin(std::string_view word, Number least, Number most, const std::string& what) {
  const Number value = Parse<Number>(word);
  Expect(value >= least && value <= most, what + " is out of range");
  return value;
}

// The words of a record after its first.
std::vector<std::string> Words(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// What follows the first word and its space: a key name may hold spaces.
std::string Rest(std::string_view line) {
  const size_t space = line.find(' ');
  return space == std::string_view::npos ? "" : std::string(line.substr(space + 1));
}

// A frame time of whole microseconds (a real one) is written as their count, any other (a fixed
// frame rate's) as seconds.
std::string FrameTimeText(double seconds) {
  const double micros = std::round(seconds * 1e6);
  return micros / 1e6 == seconds ? engine::NumberText(static_cast<int64_t>(micros))
                                 : engine::NumberText(seconds);
}

double ReadFrameTime(std::string_view word) {
  const double seconds = word.find_first_of(".e") != std::string_view::npos
                             ? Parse<double>(word)
                             : static_cast<double>(Parse<int64_t>(word)) / 1e6;
  Expect(seconds > 0.0 && seconds <= RecordingLimits::kLongestFrameSeconds,
         "a frame time is out of range");
  return seconds;
}

void AddFrameTimes(std::vector<std::string>& records, const std::vector<double>& seconds) {
  std::string line;
  size_t runs = 0;
  for (size_t i = 0; i < seconds.size();) {
    size_t count = 1;
    while (i + count < seconds.size() && seconds[i + count] == seconds[i]) ++count;
    line += ' ';
    line += FrameTimeText(seconds[i]);
    if (count > 1) line += '*' + std::to_string(count);
    i += count;
    if (++runs == kRunsPerLine || i == seconds.size()) {
      records.push_back("t" + line);
      line.clear();
      runs = 0;
    }
  }
}

// A state check: "h FRAME HASH", the hash in 16 hex digits.
std::string CheckRecord(const RunRecording::StateCheck& check) {
  char hex[17];
  const auto written = std::to_chars(hex, hex + 16, check.hash, 16);
  const std::string digits(hex, written.ptr);
  return "h " + std::to_string(check.frame) + " " + std::string(16 - digits.size(), '0') + digits;
}

RunRecording::StateCheck ReadCheck(const std::vector<std::string>& w) {
  RunRecording::StateCheck check{Parse<int>(w[1]), 0};
  const std::string& hex = w[2];
  const auto read = std::from_chars(hex.data(), hex.data() + hex.size(), check.hash, 16);
  Expect(hex.size() == 16 && read.ec == std::errc() && read.ptr == hex.data() + hex.size(),
         engine::QuotedText(hex) + " is not a state hash");
  return check;
}

std::string ClockRecord(const engine::FrameClock::State& c) {
  return "clock " + engine::NumberText(c.deltaTime) + " " +
         engine::NumberText(c.unscaledDeltaTime) + " " + engine::NumberText(c.timeScale) + " " +
         engine::NumberText(c.time) + " " + engine::NumberText(c.realtime) + " " +
         std::to_string(c.frameCount);
}

// The clock as a run of this game can begin: each value finite and within what the engine gives.
engine::FrameClock::State ReadClock(const std::vector<std::string>& w) {
  using namespace RecordingLimits;
  Expect(w.size() == 7, "the clock record needs six values");
  const float unscaled =
      ParseWithin<float>(w[2], 0.0f, kLongestFrameSeconds, "the clock's frame time");
  const float scale = ParseWithin<float>(w[3], 0.0f, kMostTimeScale, "the clock's time scale");
  return {ParseWithin<float>(w[1], 0.0f, kLongestFrameSeconds * kMostTimeScale,
                             "the clock's scaled frame time"),
          unscaled,
          scale,
          ParseWithin<double>(w[4], 0.0, kMostClockSeconds, "the clock's game time"),
          ParseWithin<double>(w[5], 0.0, kMostClockSeconds, "the clock's real time"),
          ParseWithin<int64_t>(w[6], 0, kMostFramesBefore, "the clock's frame count")};
}

int ReadCount(std::string_view word, const std::string& what) {
  return ParseWithin<int>(word, 0, std::numeric_limits<int>::max(), what);
}

// Reads the records of a recording's body, refusing each bound as it is reached, before what a
// record promises is allocated.
class BodyReader {
 public:
  explicit BodyReader(RunRecording& run) : run_(run) {}

  void Read(std::string_view line) {
    Expect(line.size() <= RecordingLimits::kMostRecordBytes, "a record is too long");
    const std::vector<std::string> w = Words(line);
    Expect(!w.empty(), "a record is empty");
    const std::string& kind = w[0];
    if (kind == "seed" && w.size() == 2) {
      run_.seed = Parse<uint32_t>(w[1]);
    } else if (kind == "frames-before" && w.size() == 2) {
      run_.framesBefore = ReadCount(w[1], "the frames before the run");
    } else if (kind == "score" && w.size() == 2) {
      run_.score = ReadCount(w[1], "the score");
    } else if (kind == "best-before" && w.size() == 2) {
      run_.bestBefore = ReadCount(w[1], "the best before the run");
    } else if (kind == "clock") {
      run_.clock = ReadClock(w);
    } else if ((kind == "shared" || kind == "upgrade") && w.size() == 3) {
      CountStartRecord();
      (kind == "shared" ? run_.shared : run_.upgrades).emplace_back(w[1], w[2]);
    } else if (kind == "held") {
      CountStartRecord();
      run_.held.push_back(Rest(line));
    } else if (kind == "t") {
      ReadFrameTimes(w);
    } else if (kind == "e" && w.size() >= 3) {
      ReadEvent(w[1], line);
    } else if (kind == "h" && w.size() == 3) {
      Expect(std::ssize(run_.checks) < RecordingLimits::kMostChecks,
             "it holds too many state checks");
      run_.checks.push_back(ReadCheck(w));
    } else if (kind == "p" && w.size() == 5) {
      ReadPose(w);
    } else {
      throw std::invalid_argument(engine::QuotedText(line) + " is not a record of a recording");
    }
  }

 private:
  void CountStartRecord() {
    Expect(++startRecords_ <= RecordingLimits::kMostStartRecords,
           "it holds too many values to start from");
  }

  // Frame times of one value in a row are one run, "TIME*COUNT"; its count is checked against
  // the frames left before the run is expanded.
  void ReadFrameTimes(const std::vector<std::string>& words) {
    for (size_t i = 1; i < words.size(); ++i) {
      Expect(++writtenFrames_ <= RecordingLimits::kMostWrittenFrames,
             "it holds too many frame times");
      const std::string_view word = words[i];
      const size_t star = word.find('*');
      const double seconds = ReadFrameTime(word.substr(0, star));
      const int64_t left = RecordingLimits::kMostFrames - std::ssize(run_.frameSeconds);
      const int64_t count =
          star == std::string_view::npos
              ? 1
              : ParseWithin<int64_t>(word.substr(star + 1), 1, RecordingLimits::kMostFrames,
                                     "a count of frame times");
      Expect(count <= left, "it holds too many frames");
      run_.frameSeconds.insert(run_.frameSeconds.end(), static_cast<size_t>(count), seconds);
    }
  }

  // The frame counts on from the previous event's, within the most frames a run has.
  void ReadEvent(std::string_view after, std::string_view line) {
    Expect(std::ssize(run_.events) < RecordingLimits::kMostEvents, "it holds too many events");
    const int64_t previous = run_.events.empty() ? 1 : run_.events.back().frame;
    const int64_t frame =
        previous + ParseWithin<int64_t>(after, 0, RecordingLimits::kMostFrames, "an event's frame");
    Expect(frame <= RecordingLimits::kMostFrames, "an event is after the last frame");
    run_.events.push_back({static_cast<int>(frame), Rest(Rest(line))});
  }

  void ReadPose(const std::vector<std::string>& w) {
    Expect(std::ssize(run_.poses) < RecordingLimits::kMostPoses, "it holds too many poses");
    run_.poses.push_back({ParseFinite<float>(w[1]), ParseFinite<float>(w[2]),
                          ParseFinite<float>(w[3]), ParseFinite<float>(w[4])});
  }

  RunRecording& run_;
  int64_t startRecords_ = 0;
  int64_t writtenFrames_ = 0;
};

// The format and the simulation version come first; the game's version is the recorder's, told
// but not checked: a game of another version plays the same run when it simulates the same.
void CheckVersions(const std::vector<std::string>& records) {
  Expect(records.size() >= 4, "it holds no recording");
  const std::string format = "recording " + std::to_string(RunRecording::kFormat);
  Expect(records[0].starts_with("recording "), "it is not a recording");
  if (records[0] != format) {
    throw RunRecording::OtherVersion("its format is " + engine::QuotedText(records[0]) +
                                     ", this game reads " + format);
  }
  const std::string simulation = "simulation " + std::to_string(kSimulationVersion);
  Expect(records[1].starts_with("simulation "), "it names no simulation version");
  if (records[1] != simulation) {
    throw RunRecording::OtherVersion(
        "it was recorded by a game of " + engine::QuotedText(records[1]) +
        ", whose runs play otherwise than under this game's " + simulation);
  }
  Expect(records[2].starts_with("game "), "it names no game version");
}

// A run has frames; its events and state checks lie within them, the checks in order.
void CheckFrames(const RunRecording& run) {
  const auto frames = std::ssize(run.frameSeconds);
  Expect(frames > 0, "it holds no frames");
  for (const RunRecording::Event& e : run.events) {
    Expect(e.frame <= frames, "an event is after the last frame");
  }
  int last = 0;
  for (const RunRecording::StateCheck& check : run.checks) {
    Expect(check.frame > last && check.frame <= frames,
           "a state check is out of order or after the last frame");
    last = check.frame;
  }
}

// What a replay feeds and puts back: the events and what was held as scripted input, the
// class-wide values by their names.
void CheckInput(const RunRecording& run) {
  engine::InputScript::Parse(run.EventScript());
  std::string held;
  for (const std::string& line : run.held) held += "1 " + line + "\n";
  engine::InputScript::Parse(held);
  SharedStart::Check(run.shared);
  SharedStart::Check(run.upgrades);
}

std::string Naming(const std::filesystem::path& file, const std::exception& refusal) {
  return "the recording " + file.string() + " cannot be played: " + refusal.what();
}

}  // namespace

std::vector<std::string> RunRecording::Records() const {
  std::vector<std::string> records{"recording " + std::to_string(kFormat),
                                   "simulation " + std::to_string(simulation),
                                   "game " + gameVersion,
                                   "seed " + std::to_string(seed),
                                   "frames-before " + std::to_string(framesBefore),
                                   "score " + std::to_string(score),
                                   "best-before " + std::to_string(bestBefore),
                                   ClockRecord(clock)};
  for (const auto& [name, value] : shared) records.push_back("shared " + name + " " + value);
  for (const auto& [name, value] : upgrades) records.push_back("upgrade " + name + " " + value);
  for (const std::string& line : held) records.push_back("held " + line);
  AddFrameTimes(records, frameSeconds);
  int frame = 1;
  for (const Event& e : events) {
    records.push_back("e " + std::to_string(e.frame - frame) + " " + e.line);
    frame = e.frame;
  }
  for (const StateCheck& check : checks) records.push_back(CheckRecord(check));
  for (const Pose& p : poses) {
    records.push_back("p " + Rounded(p.seconds, 3) + " " + Rounded(p.x, 2) + " " + Rounded(p.y, 2) +
                      " " + Rounded(p.angle, 1));
  }
  // The count of records before it: a recording that lost whole lines is told from a whole one
  // even where no integrity line guards it.
  records.push_back("end " + std::to_string(records.size()));
  return records;
}

RunRecording RunRecording::FromRecords(const std::vector<std::string>& records) {
  CheckVersions(records);
  const std::string end = "end " + std::to_string(records.size() - 1);
  Expect(records.back() == end, "it is cut short: its end record is missing");
  Expect(records[2].size() <= RecordingLimits::kMostRecordBytes, "a record is too long");
  RunRecording run;
  run.gameVersion = Rest(records[2]);
  BodyReader body(run);
  for (size_t i = 3; i + 1 < records.size(); ++i) body.Read(records[i]);
  CheckFrames(run);
  CheckInput(run);
  return run;
}

RunRecording RunRecording::Read(const std::filesystem::path& file) {
  try {
    std::string text;
    if (const auto error = engine::ReadBoundedFile(file, RecordingLimits::kMostBytes, text)) {
      throw std::invalid_argument(
          error == std::errc::file_too_large
              ? "it is larger than " + std::to_string(RecordingLimits::kMostBytes >> 20) + " MiB"
              : "it cannot be read: " + error.message());
    }
    std::string why;
    const auto records = engine::RecordFile::Unsealed(text, why);
    if (!records) throw std::invalid_argument(why);
    return FromRecords(*records);
  } catch (const OtherVersion& error) {
    throw OtherVersion(Naming(file, error));
  } catch (const std::invalid_argument& error) {
    throw std::invalid_argument(Naming(file, error));
  }
}

// Written as the very file named, which may be no regular file (a pipe, a terminal).
bool RunRecording::Write(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << engine::RecordFile::Sealed(Records());
  out.close();
  if (out) return true;
  std::cerr << "rocket-run: cannot write the recording " << file.string() << "\n";
  return false;
}

std::string RunRecording::EventScript() const {
  std::string script;
  for (const Event& e : events) script += std::to_string(e.frame) + " " + e.line + "\n";
  return script;
}

}  // namespace game
