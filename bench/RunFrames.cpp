#include "bench/RunFrames.h"

#include <cstdlib>
#include <filesystem>

#include "app/BotPilot.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "scenes/Scenes.h"
#include "state/SceneNames.h"

namespace bench {

engine::RenderList RunSceneFrame() {
  static const engine::RenderList frame = [] {
    engine::SceneRegistry scenes;
    game::RegisterScenes(scenes);
    engine::HeadlessBackend backend;
    engine::Engine::Options options;
    options.fixedFrameSeconds = 1.0 / 60.0;
    options.seed = 3;
    options.dataDir = std::filesystem::temp_directory_path() / "rocket-run-bench";
    engine::Engine engine(backend, scenes, options);
    engine.LoadScene(game::RunScene);
    game::BotPilot bot;
    for (int i = 0; i < 600; ++i) {
      bot.Act(engine.world());
      engine.RunFrame();
    }
    return backend.lastFrame();
  }();
  return frame;
}

}  // namespace bench
