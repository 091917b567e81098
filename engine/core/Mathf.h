#pragma once

#include <cmath>
#include <limits>

namespace engine {

/// The small math helpers scripts use.
struct Mathf {
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static float Abs(float value) { return std::fabs(value); }
  static float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
  static float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  /// Linear interpolation with t clamped to 0..1.
  static float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
};

}  // namespace engine
