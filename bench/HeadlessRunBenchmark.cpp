// Frame times of the headless run: scripts, physics and the frame's render list, with the bot
// pilot driving, as tests, demos and soak runs use it.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "app/BotPilot.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "scenes/Scenes.h"
#include "state/SceneNames.h"

namespace {

void BM_HeadlessRunFrame(benchmark::State& state) {
  engine::SceneRegistry scenes;
  game::RegisterScenes(scenes);
  engine::HeadlessBackend backend;
  engine::Engine::Options options;
  options.fixedFrameSeconds = 1.0 / 60.0;
  options.seed = 11;
  options.dataDir = std::filesystem::temp_directory_path() / "rocket-run-bench";
  engine::Engine engine(backend, scenes, options);
  game::BotPilot bot;
  const bool drive = state.range(0) != 0;
  int frames = 0;
  for (auto _ : state) {
    // A new run every 90 s of game time, so every frame is one of a run in progress.
    if (frames++ % 5400 == 0) engine.LoadScene(game::RunScene);
    if (drive) bot.Act(engine.world());
    engine.RunFrame();
  }
}

BENCHMARK(BM_HeadlessRunFrame)->Arg(0)->Arg(1)->ArgNames({"bot"})->Unit(benchmark::kMicrosecond);

}  // namespace
