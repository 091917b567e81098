#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

/// The names gamepad buttons and axes go by, in Input::GetButton and GetAxis and in input
/// scripts: the names SDL's game controller API gives them ("a", "b", "start", "dpleft",
/// "leftshoulder", ...; "leftx", "lefty", "lefttrigger", ...). Buttons are named by their place
/// on the pad, as on the common layout: "a" is the lowest of the four face buttons.
class GamepadNames {
 public:
  /// Every button name.
  static const std::set<std::string, std::less<>>& Buttons();
  /// Every axis name.
  static const std::set<std::string, std::less<>>& Axes();
  static bool IsButton(std::string_view name) { return Buttons().contains(name); }
  static bool IsAxis(std::string_view name) { return Axes().contains(name); }
  /// How buttons and axes are named, for a message about a name that is not one.
  static constexpr std::string_view kHowButtonsAreNamed =
      "buttons are a, b, x, y, back, guide, start, leftstick, rightstick, leftshoulder, "
      "rightshoulder, dpup, dpdown, dpleft, dpright, misc1, paddle1 to paddle4, touchpad";
  static constexpr std::string_view kHowAxesAreNamed =
      "axes are leftx, lefty, rightx, righty, lefttrigger, righttrigger";
};

}  // namespace engine
