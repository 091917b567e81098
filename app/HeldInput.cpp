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

}  // namespace

void HeldInput::Apply(const std::string& line) {
  const auto [verb, rest] = VerbAndRest(line);
  if (verb == "key-down" || verb == "pad-down") presses_[verb.substr(0, 3) + rest] = line;
  if (verb == "key-up" || verb == "pad-up") presses_.erase(verb.substr(0, 3) + rest);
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
