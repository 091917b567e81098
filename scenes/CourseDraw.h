// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <random>

namespace game {

/// The numbers a course is made up from, drawn from one seed: the same seed lays the same
/// course in every build (a standard engine, drawn from by hand, never by a library's
/// distributions, which differ between libraries).
class CourseDraw {
 public:
  explicit CourseDraw(uint32_t seed) : generator_(seed) {}

  /// A number from low to high.
  float Between(float low, float high) {
    return low + (high - low) * static_cast<float>(generator_() >> 8) / 16777215.0f;
  }
  /// A whole number from 0 to count - 1.
  int Below(int count) {
    return static_cast<int>((static_cast<uint64_t>(generator_()) * static_cast<uint64_t>(count)) >>
                            32);
  }
  /// True with the given chance, 0 to 1.
  bool Chance(float chance) { return Between(0.0f, 1.0f) < chance; }

 private:
  std::mt19937 generator_;
};

}  // namespace game
