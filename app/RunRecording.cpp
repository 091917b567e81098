#include "app/RunRecording.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "app/SimulationVersion.h"
#include "engine/core/NumberText.h"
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
    throw std::invalid_argument("'" + std::string(word) + "' is not a number");
  }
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

void Expect(bool good, const std::string& what) {
  if (!good) throw std::invalid_argument(what);
}

// A frame time of whole microseconds (a real one) is written as their count, any other (a fixed
// frame rate's) as seconds.
std::string FrameTimeText(double seconds) {
  const double micros = std::round(seconds * 1e6);
  return micros / 1e6 == seconds ? engine::NumberText(static_cast<int64_t>(micros))
                                 : engine::NumberText(seconds);
}

double ReadFrameTime(std::string_view word) {
  if (word.find_first_of(".e") != std::string_view::npos) return Parse<double>(word);
  return static_cast<double>(Parse<int64_t>(word)) / 1e6;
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

void ReadFrameTimes(const std::vector<std::string>& words, std::vector<double>& seconds) {
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string_view word = words[i];
    const size_t star = word.find('*');
    const double value = ReadFrameTime(word.substr(0, star));
    const int count = star == std::string_view::npos ? 1 : Parse<int>(word.substr(star + 1));
    Expect(count > 0 && value >= 0.0, "a frame time is out of range");
    seconds.insert(seconds.end(), static_cast<size_t>(count), value);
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
         "'" + hex + "' is not a state hash");
  return check;
}

std::string ClockRecord(const engine::FrameClock::State& c) {
  return "clock " + engine::NumberText(c.deltaTime) + " " +
         engine::NumberText(c.unscaledDeltaTime) + " " + engine::NumberText(c.timeScale) + " " +
         engine::NumberText(c.time) + " " + engine::NumberText(c.realtime) + " " +
         std::to_string(c.frameCount);
}

engine::FrameClock::State ReadClock(const std::vector<std::string>& w) {
  Expect(w.size() == 7, "the clock record needs six values");
  return {Parse<float>(w[1]),  Parse<float>(w[2]),  Parse<float>(w[3]),
          Parse<double>(w[4]), Parse<double>(w[5]), Parse<int>(w[6])};
}

// Reads one record of the body into the recording.
void ReadRecord(std::string_view line, RunRecording& run) {
  const std::vector<std::string> w = Words(line);
  Expect(!w.empty(), "a record is empty");
  const std::string& kind = w[0];
  if (kind == "seed" && w.size() == 2) {
    run.seed = Parse<uint32_t>(w[1]);
  } else if (kind == "frames-before" && w.size() == 2) {
    run.framesBefore = Parse<int>(w[1]);
  } else if (kind == "score" && w.size() == 2) {
    run.score = Parse<int>(w[1]);
  } else if (kind == "best-before" && w.size() == 2) {
    run.bestBefore = Parse<int>(w[1]);
  } else if (kind == "clock") {
    run.clock = ReadClock(w);
  } else if ((kind == "shared" || kind == "upgrade") && w.size() == 3) {
    (kind == "shared" ? run.shared : run.upgrades).emplace_back(w[1], w[2]);
  } else if (kind == "held") {
    run.held.push_back(Rest(line));
  } else if (kind == "t") {
    ReadFrameTimes(w, run.frameSeconds);
  } else if (kind == "e" && w.size() >= 3) {
    const int after = Parse<int>(w[1]);
    Expect(after >= 0, "an event's frame goes back");
    const int frame = (run.events.empty() ? 1 : run.events.back().frame) + after;
    run.events.push_back({frame, Rest(Rest(line))});
  } else if (kind == "h" && w.size() == 3) {
    run.checks.push_back(ReadCheck(w));
  } else if (kind == "p" && w.size() == 5) {
    run.poses.push_back(
        {Parse<float>(w[1]), Parse<float>(w[2]), Parse<float>(w[3]), Parse<float>(w[4])});
  } else {
    throw std::invalid_argument("'" + std::string(line) + "' is not a record of a recording");
  }
}

// The format and the simulation version come first; the game's version is the recorder's, told
// but not checked: a game of another version plays the same run when it simulates the same.
void CheckVersions(const std::vector<std::string>& records) {
  Expect(records.size() >= 4, "it holds no recording");
  const std::string format = "recording " + std::to_string(RunRecording::kFormat);
  Expect(records[0].starts_with("recording "), "it is not a recording");
  Expect(records[0] == format, "its format is " + records[0] + ", this game reads " + format);
  const std::string simulation = "simulation " + std::to_string(kSimulationVersion);
  Expect(records[1].starts_with("simulation "), "it names no simulation version");
  Expect(records[1] == simulation, "it was recorded by a game of " + records[1] +
                                       ", whose runs play otherwise than under this game's " +
                                       simulation);
  Expect(records[2].starts_with("game "), "it names no game version");
}

// State checks follow one another, each within the recorded frames.
void CheckStateChecks(const RunRecording& run) {
  int last = 0;
  for (const RunRecording::StateCheck& check : run.checks) {
    Expect(check.frame > last && check.frame <= static_cast<int>(run.frameSeconds.size()),
           "a state check is out of order or after the last frame");
    last = check.frame;
  }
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
  RunRecording run;
  run.gameVersion = Rest(records[2]);
  for (size_t i = 3; i + 1 < records.size(); ++i) ReadRecord(records[i], run);
  for (const Event& e : run.events) {
    Expect(e.frame <= static_cast<int>(run.frameSeconds.size()),
           "an event is after the last frame");
  }
  CheckStateChecks(run);
  engine::InputScript::Parse(run.EventScript());
  return run;
}

RunRecording RunRecording::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::invalid_argument("cannot read the recording " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  const auto records = engine::RecordFile::Unsealed(text.str(), why);
  try {
    if (!records) throw std::invalid_argument(why);
    return FromRecords(*records);
  } catch (const std::invalid_argument& error) {
    throw std::invalid_argument("the recording " + file.string() +
                                " cannot be played: " + error.what());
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
