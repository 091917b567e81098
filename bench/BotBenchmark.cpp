// The bot pilot's own cost per frame (its Act() only), over whole bot-driven runs of the run
// scene, at 60 frames a second and at a higher rate: a cost per frame that does not grow with
// the frame rate is a cost per second that grows no more than linearly with it.
#include <chrono>

#include <benchmark/benchmark.h>

#include "app/BotPilot.h"
#include "bench/RunFrames.h"
#include "hud/RunResults.h"
#include "run/VehicleController.h"
#include "state/SceneNames.h"

namespace {

// A run ends at its results; one still going after this much game time is cut short.
constexpr double kMostRunSeconds = 300.0;

template <class T>
T* Find(engine::World& world) {
  for (const auto& object : world.objects()) {
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

// Each iteration is one run, on seeds 1, 2, 3...; only the time spent in Act() is counted.
void BM_BotActPerFrame(benchmark::State& state) {
  const int fps = static_cast<int>(state.range(0));
  uint32_t seed = 1;
  double actSeconds = 0.0, distance = 0.0;
  long frames = 0;
  for (auto _ : state) {
    bench::HeadlessGame game(seed++, fps);
    game.engine().LoadScene(game::RunScene);
    const game::RunResults* results = Find<game::RunResults>(game.engine().world());
    const game::VehicleController* vehicle = Find<game::VehicleController>(game.engine().world());
    game::BotPilot bot;
    double runSeconds = 0.0;
    const long mostFrames = static_cast<long>(kMostRunSeconds * fps);
    for (long frame = 0; frame < mostFrames && !results->runOver; ++frame, ++frames) {
      const auto start = std::chrono::steady_clock::now();
      bot.Act(game.engine().world());
      runSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      game.engine().RunFrame();
    }
    state.SetIterationTime(runSeconds);
    actSeconds += runSeconds;
    distance += vehicle->transform().position().x;
  }
  state.counters["us_per_frame"] = actSeconds * 1e6 / static_cast<double>(frames);
  state.counters["frames_per_run"] = static_cast<double>(frames) / state.iterations();
  state.counters["distance"] = distance / state.iterations();
}

BENCHMARK(BM_BotActPerFrame)
    ->ArgName("fps")
    ->Arg(60)
    ->Arg(240)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
