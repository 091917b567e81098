#pragma once

#include <cstdint>

namespace engine {

/// The clock behind Time, as the frame loop and the physics world move it; scripts only read
/// Time.
class FrameClock {
 public:
  /// Everything the clock holds: what a replay puts back to start where a recording started.
  struct State {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double realtime = 0.0;
    int64_t frameCount = 0;
  };
  /// Back to the start: no time gone, no frame begun, a time scale of 1.
  static void Reset();
  static State Capture();
  static void Restore(const State& state);
  /// Begins a frame that took `realSeconds`: the frame's game time is that times the time
  /// scale.
  static void BeginFrame(double realSeconds);

  /// While one lives, Time::deltaTime() reads the fixed step: physics steps and their callbacks
  /// see the step as their frame time.
  class FixedStepTime {
   public:
    FixedStepTime();
    ~FixedStepTime();
    FixedStepTime(const FixedStepTime&) = delete;
    FixedStepTime& operator=(const FixedStepTime&) = delete;

   private:
    float frameDelta_;
  };
};

}  // namespace engine
