#pragma once

#include <cstdint>

namespace engine {

/// The engine's clock as scripts see it.
class Time {
 public:
  /// Seconds of game time this frame took; inside physics callbacks, the fixed step.
  static float deltaTime() { return deltaTime_; }
  /// Seconds of real time this frame took, whatever the time scale.
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  /// Speed of game time: 1 normal, 0 frozen.
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  /// Length of one physics step in seconds.
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  /// Game time since start-up, in seconds.
  static double time() { return time_; }
  /// Real time since start-up, in seconds.
  static double realtimeSinceStartup() { return realtime_; }
  /// Frames begun since start-up; wide, so that no program runs long enough to overflow it.
  static int64_t frameCount() { return frameCount_; }

 private:
  // The frame loop and the physics world move the clock through FrameClock.
  friend class FrameClock;
  static constexpr float kFixedDeltaTime = 0.02f;
  static inline float deltaTime_ = 0.0f;
  static inline float unscaledDeltaTime_ = 0.0f;
  static inline float timeScale_ = 1.0f;
  static inline double time_ = 0.0;
  static inline double realtime_ = 0.0;
  static inline int64_t frameCount_ = 0;
};

}  // namespace engine
