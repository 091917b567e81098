// Frame times of the headless run: scripts, physics and the frame's render list, with or
// without the bot pilot driving, as tests, demos and soak runs use it.
#include <benchmark/benchmark.h>

#include "app/BotPilot.h"
#include "bench/RunFrames.h"
#include "state/SceneNames.h"

namespace {

void BM_HeadlessRunFrame(benchmark::State& state) {
  bench::HeadlessGame game(11);
  game::BotPilot bot;
  const bool drive = state.range(0) != 0;
  int frames = 0;
  for (auto _ : state) {
    // A new run every 90 s of game time, so every frame is one of a run in progress.
    if (frames++ % 5400 == 0) game.engine().LoadScene(game::RunScene);
    if (drive) bot.Act(game.engine().world());
    game.engine().RunFrame();
  }
}

BENCHMARK(BM_HeadlessRunFrame)->Arg(0)->Arg(1)->ArgNames({"bot"})->Unit(benchmark::kMicrosecond);

}  // namespace
