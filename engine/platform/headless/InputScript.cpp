/*
 * Turns a text script into input events grouped by frame and replays them into InputFeed. Parse
 * strips comments, reads the frame number and verb of each line, and lets ParseEvent take the
 * operands that the verb calls for. The helpers throw std::invalid_argument without a position,
 * and Parse adds the line number, so one mistake rejects the whole script. Feed then sends the
 * events of one frame without removing them, so feeding a frame twice repeats them.
 */
#include "engine/platform/headless/InputScript.h"

#include <sstream>

#include "engine/core/QuotedText.h"
#include "engine/input/GamepadNames.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/KeyNames.h"

namespace engine {

namespace {

// The words left on the line, one space apart: key names such as "left shift" have spaces.
std::string RestOfLine(std::istringstream& words) {
  // Runs of spaces and tabs collapse, so "left   shift" still matches the key name "left shift".
  std::string rest;
  for (std::string word; words >> word;) rest += (rest.empty() ? "" : " ") + word;
  return rest;
}

// Takes every word left, so a stray word after a key name is reported as part of an unknown key,
// not as an unexpected word.
std::string KeyName(std::istringstream& words) {
  std::string key = RestOfLine(words);
  if (key.empty()) throw std::invalid_argument("a key event needs a key name");
  if (!KeyNames::Contains(key)) {
    throw std::invalid_argument("unknown key " + QuotedText(key) + " (" +
                                std::string(KeyNames::kHowKeysAreNamed) + ")");
  }
  return key;
}

// Reads a single word, unlike KeyName, which leaves an axis value in the stream for AxisValue.
std::string GamepadName(std::istringstream& words, bool axis) {
  std::string name;
  if (!(words >> name)) {
    throw std::invalid_argument(axis ? "an axis event needs an axis name and a value"
                                     : "a button event needs a button name");
  }
  if (axis ? !GamepadNames::IsAxis(name) : !GamepadNames::IsButton(name)) {
    throw std::invalid_argument(
        (axis ? "unknown axis " : "unknown button ") + QuotedText(name) + " (" +
        std::string(axis ? GamepadNames::kHowAxesAreNamed : GamepadNames::kHowButtonsAreNamed) +
        ")");
  }
  return name;
}

float AxisValue(std::istringstream& words) {
  float value = 0.0f;
  if (!(words >> value)) throw std::invalid_argument("an axis event needs a value");
  // Written as a negated range so that a NaN, which fails every comparison, is refused too.
  if (!(value >= -1.0f && value <= 1.0f)) {
    throw std::invalid_argument("an axis value is from -1 to 1");
  }
  return value;
}

// Reads only the operands of its verb and leaves anything after them for Parse to refuse.
InputScript::Event ParseEvent(std::istringstream& words, const std::string& verb) {
  using Kind = InputScript::Event::Kind;
  InputScript::Event event;
  if (verb == "key-down" || verb == "key-up") {
    event.kind = verb == "key-down" ? Kind::KeyDown : Kind::KeyUp;
    event.key = KeyName(words);
    return event;
  }
  if (verb == "pad-down" || verb == "pad-up") {
    event.kind = verb == "pad-down" ? Kind::ButtonDown : Kind::ButtonUp;
    event.key = GamepadName(words, false);
    return event;
  }
  if (verb == "pad-axis") {
    event.kind = Kind::Axis;
    event.key = GamepadName(words, true);
    event.value = AxisValue(words);
    return event;
  }
  // These verbs take no operands, so the other fields keep their defaults.
  if (verb == "focus-lost" || verb == "cancel-all") {
    event.kind = verb == "focus-lost" ? Kind::FocusLost : Kind::CancelAll;
    return event;
  }
  if (verb == "down") {
    event.kind = Kind::Down;
  } else if (verb == "move") {
    event.kind = Kind::Move;
  } else if (verb == "up") {
    event.kind = Kind::Up;
  } else if (verb == "cancel") {
    event.kind = Kind::Cancel;
  } else {
    throw std::invalid_argument("unknown event " + QuotedText(verb));
  }
  // The four touch verbs share these operands. The id is a whole number: "down 1.5 2 3" reads as
  // finger 1 at (.5, 2), and Parse then refuses the leftover 3.
  if (!(words >> event.fingerId >> event.position.x >> event.position.y)) {
    throw std::invalid_argument("a touch event needs ID X Y");
  }
  return event;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text) {
  InputScript script;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Cut before any word is read, so a comment may follow an event or fill a line.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    int frame = 0;
    std::string verb;
    if (!(words >> frame)) {
      // Blank lines are skipped but still counted. The check for other characters matters because
      // a lone "-" also fails at the end of the line, and the "\r" lets blank lines with Windows
      // endings pass.
      if (words.eof() && line.find_first_not_of(" \t\r") == std::string::npos) continue;
      throw std::invalid_argument("line " + std::to_string(number) + ": expected a frame number");
    }
    try {
      if (frame < 1) throw std::invalid_argument("frames count from 1");
      if (!(words >> verb)) throw std::invalid_argument("expected an event after the frame");
      Event event = ParseEvent(words, verb);
      std::string extra;
      if (words >> extra) throw std::invalid_argument("unexpected " + QuotedText(extra));
      // Lines need not be in frame order: the map sorts the frames, and events of the same frame
      // keep their order in the text.
      script.Add(frame, std::move(event));
    } catch (const std::invalid_argument& error) {
      throw std::invalid_argument("line " + std::to_string(number) + ": " + error.what());
    }
  }
  return script;
}

void InputScript::Feed(int frame) const {
  // Looks the frame up without inserting it, so frames without events leave lastFrame unchanged.
  auto found = events_.find(frame);
  if (found == events_.end()) return;
  for (const Event& event : found->second) {
    switch (event.kind) {
      case Event::Kind::Down:
        InputFeed::TouchDown(event.fingerId, event.position);
        break;
      case Event::Kind::Move:
        InputFeed::TouchMove(event.fingerId, event.position);
        break;
      case Event::Kind::Up:
        InputFeed::TouchUp(event.fingerId, event.position);
        break;
      case Event::Kind::KeyDown:
        InputFeed::KeyDown(event.key);
        break;
      case Event::Kind::KeyUp:
        InputFeed::KeyUp(event.key);
        break;
      case Event::Kind::ButtonDown:
        InputFeed::ButtonDown(event.key);
        break;
      case Event::Kind::ButtonUp:
        InputFeed::ButtonUp(event.key);
        break;
      case Event::Kind::Axis:
        InputFeed::AxisMove(event.key, event.value);
        break;
      case Event::Kind::Cancel:
        InputFeed::TouchCancel(event.fingerId, event.position);
        break;
      case Event::Kind::FocusLost:
        InputFeed::LoseFocus();
        break;
      case Event::Kind::CancelAll:
        InputFeed::CancelAll();
        break;
    }
  }
}

}  // namespace engine
