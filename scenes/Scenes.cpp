#include "scenes/Scenes.h"

#include "scenes/RunSceneBuilder.h"
#include "scenes/SplashSceneBuilder.h"
#include "state/SceneNames.h"

namespace game {

void RegisterScenes(engine::SceneRegistry& registry) {
  registry.Register(SplashScene, BuildSplashScene);
  registry.Register(RunScene, BuildRunScene);
}

}  // namespace game
