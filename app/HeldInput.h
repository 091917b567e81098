#pragma once

#include <map>
#include <string>
#include <vector>

namespace game {

/// Follows the input events fed from outside (as lines of scripted input) to know what is held
/// at a moment: the keys and buttons down, the axes away from rest and the touches on the
/// screen, given back as the events that make them.
class HeldInput {
 public:
  void Apply(const std::string& line);
  /// Events that, fed into an input with nothing held, hold what is held now.
  std::vector<std::string> Events() const;

 private:
  std::map<std::string, std::string> presses_;  // "key-down left" by "key left"
  std::map<std::string, std::string> axes_;     // value by axis name
  std::map<int, std::string> touches_;          // "X Y" by finger
};

}  // namespace game
