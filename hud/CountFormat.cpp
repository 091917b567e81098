#include "hud/CountFormat.h"

#include <cmath>
#include <cstdio>

namespace game {

namespace {

// Puts a comma before every group of three digits counted from the right; a sign stays in front.
std::string GroupThousands(const std::string& digits) {
  const size_t firstDigit = digits.front() == '-' ? 1 : 0;
  std::string grouped = digits.substr(0, firstDigit);
  for (size_t i = firstDigit; i < digits.size(); ++i) {
    const size_t left = digits.size() - i;  // digits from here to the end
    if (i > firstDigit && left % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

std::string FormatCount(int value) {
  return GroupThousands(std::to_string(value));
}

std::string FormatCount(std::int64_t value) {
  return GroupThousands(std::to_string(value));
}

std::string FormatCount(float value) {
  // Rounded as a double, every float keeps its exact digits, also beyond the range of int.
  // Adding zero turns the negative zero of a value such as -0.4 into a zero shown unsigned.
  const double whole = std::round(static_cast<double>(value)) + 0.0;
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", whole);
  return GroupThousands(digits);
}

}  // namespace game
