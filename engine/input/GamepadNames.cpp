#include "engine/input/GamepadNames.h"

namespace engine {

// SDL_GameControllerGetStringForButton and ...ForAxis of every button and axis, in SDL's order.
const std::set<std::string, std::less<>>& GamepadNames::Buttons() {
  // clang-format off
  static const std::set<std::string, std::less<>> names = {
      "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
      "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1", "paddle1", "paddle2",
      "paddle3", "paddle4", "touchpad"};
  // clang-format on
  return names;
}

const std::set<std::string, std::less<>>& GamepadNames::Axes() {
  static const std::set<std::string, std::less<>> names = {"leftx",  "lefty",       "rightx",
                                                           "righty", "lefttrigger", "righttrigger"};
  return names;
}

}  // namespace engine
