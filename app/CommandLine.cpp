/*
 * Turns the program's arguments into a LaunchOptions, or into an error text for the first argument
 * it can't accept. Two tables drive the parsing: one maps switches to the bool they set, the other
 * maps flags to a setter that checks a value and stores it, paired with the wording for its error.
 * The parse loop looks a flag up in the switches first, then among the value flags. The usage text
 * is written by hand apart from the tables, so a new flag has to be added in both.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

#include "engine/core/QuotedText.h"

namespace game {

namespace {

// The whole text must be one number within low to high. The end check refuses "12x", and empty
// text or a number too big for long long comes back as an error. The value may have been written
// even when this returns false, so callers use it after success alone.
bool ParseNumber(const std::string& text, long long low, long long high, long long& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

// Splits at the first x, so "1280x720x2" fails on its second part, "720x2", and "x720" on its
// empty width. The options are touched once both numbers have passed, so a bad size leaves them as
// they were.
bool ParseWindowSize(const std::string& text, LaunchOptions& options) {
  const size_t x = text.find('x');
  long long width = 0, height = 0;
  if (x == std::string::npos || !ParseNumber(text.substr(0, x), 320, 16384, width) ||
      !ParseNumber(text.substr(x + 1), 180, 16384, height)) {
    return false;
  }
  options.windowWidth = static_cast<int>(width);
  options.windowHeight = static_cast<int>(height);
  options.windowGiven = true;
  return true;
}

using ValueSetter = std::function<bool(const std::string&, LaunchOptions&)>;

// Flags that take a value, with what a good value looks like for the error message.
const std::map<std::string, std::pair<ValueSetter, const char*>>& ValueFlags() {
  // Built on the first call and shared by later ones. The parser compares an iterator from one
  // call with end() from another, which is valid because both come from this same map.
  static const std::map<std::string, std::pair<ValueSetter, const char*>> flags = {
      {"--window", {ParseWindowSize, "WIDTHxHEIGHT, e.g. 1280x720"}},
      {"--data-dir",
       {[](const std::string& v, LaunchOptions& o) { return !v.empty() && (o.dataDir = v, true); },
        "a folder"}},
      {"--assets",
       {[](const std::string& v, LaunchOptions& o) { return !v.empty() && (o.assetDir = v, true); },
        "a folder"}},
      {"--leaderboard",
       {[](const std::string& v, LaunchOptions& o) {
          // The comma expression stores the value and yields true; && keeps it from running when
          // the check fails.
          return (v == "none" || v == "local") && (o.leaderboard = v, true);
        },
        "none or local"}},
      {"--frames",
       {[](const std::string& v, LaunchOptions& o) {
          long long n = 0;
          return ParseNumber(v, 1, 100000000, n) && (o.frames = static_cast<int>(n), true);
        },
        "a whole number of frames, 1 or more"}},
      {"--fps",
       {[](const std::string& v, LaunchOptions& o) {
          long long n = 0;
          return ParseNumber(v, 1, 1000, n) && (o.fps = static_cast<int>(n), true);
        },
        "frames per second, 1 to 1000"}},
      {"--seed",
       {[](const std::string& v, LaunchOptions& o) {
          long long n = 0;
          if (!ParseNumber(v, 0, 4294967295LL, n)) return false;
          // The upper bound is the largest uint32_t, so the cast loses nothing. Every value of the
          // type is a valid seed, hence the separate flag to tell that one was given.
          o.seed = static_cast<uint32_t>(n);
          o.seedGiven = true;
          return true;
        },
        "a whole number from 0 to 4294967295"}},
      {"--scene",
       {[](const std::string& v, LaunchOptions& o) { return !v.empty() && (o.scene = v, true); },
        "a scene name"}},
      {"--input",
       {[](const std::string& v, LaunchOptions& o) {
          return !v.empty() && (o.inputFile = v, true);
        },
        "a file of input events"}},
      {"--record",
       {[](const std::string& v, LaunchOptions& o) {
          return !v.empty() && (o.recordFile = v, true);
        },
        "a file to write the run's recording to"}},
      {"--replay",
       {[](const std::string& v, LaunchOptions& o) {
          return !v.empty() && (o.replayFile = v, true);
        },
        "a recording of a run"}},
      {"--screenshot",
       {[](const std::string& v, LaunchOptions& o) {
          return !v.empty() && (o.screenshot = v, true);
        },
        "a PNG file to write"}},
  };
  return flags;
}

// Maps to members rather than to setters, so two spellings such as --help and -h can share one
// bool.
const std::map<std::string, bool LaunchOptions::*>& SwitchFlags() {
  static const std::map<std::string, bool LaunchOptions::*> flags = {
      {"--fullscreen", &LaunchOptions::fullscreen},
      {"--headless", &LaunchOptions::headless},
      {"--demo", &LaunchOptions::demo},
      {"--help", &LaunchOptions::help},
      {"-h", &LaunchOptions::help},
      {"--version", &LaunchOptions::version},
  };
  return flags;
}

}  // namespace

// Stops at the first error; options set by earlier arguments stay set in the result, so check
// error before using them. When a value flag is repeated, the last one wins.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string flag = arguments[i];
    std::optional<std::string> value;
    // Splits at the first equals sign, so "--data-dir=a=b" gives the value "a=b". Arguments with a
    // single dash are left whole.
    if (const size_t equals = flag.find('=');
        flag.starts_with("--") && equals != std::string::npos) {
      value = flag.substr(equals + 1);
      flag = flag.substr(0, equals);
    }
    // A switch given a value, as in "--demo=1", is not taken here; it falls through to the value
    // flags, isn't found and is reported as unknown.
    if (auto found = SwitchFlags().find(flag); found != SwitchFlags().end() && !value) {
      parsed.options.*(found->second) = true;
      continue;
    }
    auto found = ValueFlags().find(flag);
    if (found == ValueFlags().end()) {
      parsed.error = "unknown option " + engine::QuotedText(arguments[i]) + " (see --help)";
      return parsed;
    }
    // "--scene=" does have a value, an empty one, which its setter then refuses with the other
    // message.
    if (!value) {
      if (i + 1 == arguments.size()) {
        parsed.error = flag + " needs a value: " + found->second.second;
        return parsed;
      }
      // Takes the next argument whatever it looks like: "--scene --demo" asks for a scene called
      // "--demo". Advancing i keeps the loop from reading it again as a flag.
      value = arguments[++i];
    }
    if (!found->second.first(*value, parsed.options)) {
      parsed.error = "bad value " + engine::QuotedText(*value) + " for " + flag + ": expected " +
                     found->second.second;
      return parsed;
    }
  }
  return parsed;
}

std::string UsageText() {
  // A raw string, printed with its line breaks and spacing as they stand here. The defaults it
  // quotes are plain text, so they must be changed along with the real ones.
  return R"(Usage: rocket-run [options]

A side-view driving game: tilt the rocket buggy with the left and right halves of the
screen (or the arrow keys), flip in the air, land clean, go far.

Window:
  --window WxH         window size (default 1280x720); F11 toggles fullscreen
  --fullscreen         start in fullscreen
Data:
  --data-dir DIR       folder of the settings and local scores (default: the user's data
                       folder; for a demo or headless run, a temporary folder removed at exit)
  --leaderboard KIND   none or local (default local)
  --assets DIR         folder of the game's art, sounds and pages (default: found beside the
                       program)
Runs without a window (tests, benchmarks, demos):
  --headless           no window and no sound; prints a summary line at the end
  --frames N           stop after N frames
  --fps N              frame rate of a headless run (default 60)
  --seed N             seed of the game's random numbers
  --scene NAME         start in this scene instead of the start-up screen
  --input FILE         scripted input, one event a line: FRAME down|move|up ID X Y
                       or FRAME key-down|key-up NAME (frames count from 1)
  --demo               a bot pilot drives the vehicle
  --screenshot FILE    save the last frame as PNG
Recordings of runs:
  --record FILE        write the recording of the last run played to FILE at exit
  --replay FILE        play a recorded run again, to its results (in a window, or with
                       --headless); it writes nothing to the data folder and reports no
                       score, and exits 1 if the run plays otherwise than recorded. In a
                       window: P pauses, 1, 2 and 4 set the speed, Escape ends it
Other:
  --version            print the version
  --help               print this text
)";
}

}  // namespace game
