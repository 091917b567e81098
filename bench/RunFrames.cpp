/*
 * Sets up headless games for the benchmarks and captures render lists from bot-driven runs. A
 * HeadlessGame ties backend, scene registry and engine together, giving backend and engine the
 * same frame length. The two frame functions keep their result in a static, so each simulation
 * runs once and later calls only copy it.
 */
#include "bench/RunFrames.h"

#include <filesystem>

#include "app/BotPilot.h"
#include "scenes/Scenes.h"
#include "state/SceneNames.h"

namespace bench {

namespace {

engine::Engine::Options Options(uint32_t seed, int fps) {
  engine::Engine::Options options;
  options.fixedFrameSeconds = 1.0 / fps;
  options.seed = seed;
  options.dataDir = std::filesystem::temp_directory_path() / "rocket-run-bench";
  return options;
}

const engine::SceneRegistry& Registered(engine::SceneRegistry& scenes) {
  game::RegisterScenes(scenes);
  return scenes;
}

// The run scene's frame after `frames` frames of a bot-driven run.
engine::RenderList FrameOfBotRun(int frames) {
  HeadlessGame game(3);
  game.KeepFrames();
  game.engine().LoadScene(game::RunScene);
  game::BotPilot bot;
  for (int i = 0; i < frames; ++i) {
    bot.Act(game.engine().world());
    game.engine().RunFrame();
  }
  return game.backend().lastFrame();
}

}  // namespace

// Registered() fills scenes_ while engine_ is being initialised, so scenes_ must be declared
// before engine_.
HeadlessGame::HeadlessGame(uint32_t seed, int fps)
    : backend_(1.0 / fps), engine_(backend_, Registered(scenes_), Options(seed, fps)) {}

engine::RenderList RunSceneFrame() {
  static const engine::RenderList frame = FrameOfBotRun(600);
  return frame;
}

engine::RenderList RunSceneFirstFrame() {
  static const engine::RenderList frame = FrameOfBotRun(1);
  return frame;
}

}  // namespace bench
