#include "app/HeldInput.h"

#include <utility>

namespace game {

namespace {

// "key-down left shift" -> {"key-down", "left shift"}.
std::pair<std::string, std::string> VerbAndRest(const std::string& line) {
  const size_t space = line.find(' ');
  if (space == std::string::npos) return {line, ""};
  return {line.substr(0, space), line.substr(space + 1)};
}

// What a press is kept under: "key" or "pad" and the key or button ("keyleft shift"). Built by
// appending, which GCC 12's -Wrestrict does not mistake for an overlapping copy at -O3.
std::string PressName(const std::string& verb, const std::string& rest) {
  std::string name = verb.substr(0, 3);
  name += rest;
  return name;
}

}  // namespace

void HeldInput::Apply(const std::string& line) {
  const auto [verb, rest] = VerbAndRest(line);
  if (verb == "key-down" || verb == "pad-down") presses_[PressName(verb, rest)] = line;
  if (verb == "key-up" || verb == "pad-up") presses_.erase(PressName(verb, rest));
  if (verb == "pad-axis") {
    const auto [axis, value] = VerbAndRest(rest);
    axes_[axis] = value;
  }
  if (verb == "down" || verb == "move") {
    const auto [finger, place] = VerbAndRest(rest);
    touches_[std::stoi(finger)] = place;
  }
  if (verb == "up" || verb == "cancel") touches_.erase(std::stoi(VerbAndRest(rest).first));
  if (verb == "cancel-all" || verb == "focus-lost") *this = {};
}

std::vector<std::string> HeldInput::Events() const {
  std::vector<std::string> events;
  for (const auto& [what, press] : presses_) events.push_back(press);
  for (const auto& [axis, value] : axes_) events.push_back("pad-axis " + axis + " " + value);
  for (const auto& [finger, place] : touches_) {
    events.push_back("down " + std::to_string(finger) + " " + place);
  }
  return events;
}

}  // namespace game
