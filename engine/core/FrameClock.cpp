/*
 * Moves the static fields that Time reads: a frame start advances them, a captured State puts them
 * all back, and a scope object swaps the frame delta for the fixed step until it ends.
 */
#include "engine/core/FrameClock.h"

#include "engine/core/Time.h"

namespace engine {

void FrameClock::Reset() {
  Time::deltaTime_ = Time::unscaledDeltaTime_ = 0.0f;
  Time::timeScale_ = 1.0f;
  Time::time_ = Time::realtime_ = 0.0;
  Time::frameCount_ = 0;
}

FrameClock::State FrameClock::Capture() {
  return {Time::deltaTime_, Time::unscaledDeltaTime_, Time::timeScale_,
          Time::time_,      Time::realtime_,          Time::frameCount_};
}

void FrameClock::Restore(const State& state) {
  Time::deltaTime_ = state.deltaTime;
  Time::unscaledDeltaTime_ = state.unscaledDeltaTime;
  Time::timeScale_ = state.timeScale;
  Time::time_ = state.time;
  Time::realtime_ = state.realtime;
  Time::frameCount_ = state.frameCount;
}

void FrameClock::BeginFrame(double realSeconds) {
  Time::unscaledDeltaTime_ = static_cast<float>(realSeconds);
  Time::deltaTime_ = static_cast<float>(realSeconds * Time::timeScale_);
  // Adds the float delta just stored, not the double product, so game time grows by what scripts
  // read as the frame's delta: 0.5 real seconds at scale 0.5 add 0.25.
  Time::time_ += Time::deltaTime_;
  Time::realtime_ += realSeconds;
  ++Time::frameCount_;
}

FrameClock::FixedStepTime::FixedStepTime() : frameDelta_(Time::deltaTime_) {
  Time::deltaTime_ = Time::kFixedDeltaTime;
}

FrameClock::FixedStepTime::~FixedStepTime() {
  Time::deltaTime_ = frameDelta_;
}

}  // namespace engine
