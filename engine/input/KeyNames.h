#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

/// The names keys go by, in Input::GetKey and in input scripts: the names SDL gives the keys'
/// scancodes, in lower case ("left", "space", "a", "f11", "left shift", "keypad 1", ...). The
/// desktop backend names the keys it reads the same way.
class KeyNames {
 public:
  /// Every key name.
  static const std::set<std::string, std::less<>>& All();
  static bool Contains(std::string_view name) { return All().contains(name); }
  /// How keys are named, for a message about a name that is not one.
  static constexpr std::string_view kHowKeysAreNamed =
      "keys are named in lower case as on the keyboard, e.g. left, right, up, down, space, "
      "escape, return, a, 1, f11, left shift, keypad 1";
};

}  // namespace engine
