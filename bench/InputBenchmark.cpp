// The cost of building a frame's touches with many fingers on the screen: every finger moving
// in a frame, and every finger tapping (down and up in one frame, so its release waits for the
// next). The time per iteration should grow in proportion to the number of fingers.
#include <benchmark/benchmark.h>

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"

namespace {

using engine::InputFeed;

glm::vec2 PlaceOf(int finger) {
  return {static_cast<float>(finger % 1280), static_cast<float>(finger / 1280)};
}

// Each iteration: every finger held moves a pixel, then the frame is built.
void BM_TouchesMoving(benchmark::State& state) {
  const int fingers = static_cast<int>(state.range(0));
  InputFeed::Reset();
  for (int finger = 0; finger < fingers; ++finger) InputFeed::TouchDown(finger, PlaceOf(finger));
  InputFeed::BuildFrame();
  float step = 0.0f;
  for (auto _ : state) {
    step = step == 0.0f ? 1.0f : 0.0f;
    for (int finger = 0; finger < fingers; ++finger) {
      InputFeed::TouchMove(finger, PlaceOf(finger) + glm::vec2(step, 0.0f));
    }
    InputFeed::BuildFrame();
    benchmark::DoNotOptimize(engine::Input::touches().data());
  }
  InputFeed::Reset();
  state.SetComplexityN(fingers);
}

// Each iteration: every finger goes down and up in one frame, is Ended in the next and gone in
// the one after.
void BM_TouchesTapped(benchmark::State& state) {
  const int fingers = static_cast<int>(state.range(0));
  InputFeed::Reset();
  for (auto _ : state) {
    for (int finger = 0; finger < fingers; ++finger) InputFeed::TouchDown(finger, PlaceOf(finger));
    for (int finger = 0; finger < fingers; ++finger) InputFeed::TouchUp(finger, PlaceOf(finger));
    for (int frame = 0; frame < 3; ++frame) InputFeed::BuildFrame();
    benchmark::DoNotOptimize(engine::Input::touches().data());
  }
  InputFeed::Reset();
  state.SetComplexityN(fingers);
}

BENCHMARK(BM_TouchesMoving)
    ->ArgName("touches")
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchesTapped)
    ->ArgName("touches")
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
