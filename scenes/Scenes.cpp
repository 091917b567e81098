/*
 * Ties each scene name to the function that builds that scene, so that a script such as the pause
 * menu can ask for a scene by name and needs no builder header.
 */
#include "scenes/Scenes.h"

#include "scenes/HowToPlaySceneBuilder.h"
#include "scenes/LoadingSceneBuilder.h"
#include "scenes/MainMenuSceneBuilder.h"
#include "scenes/RunSceneBuilder.h"
#include "scenes/SplashSceneBuilder.h"
#include "scenes/UpgradesSceneBuilder.h"
#include "state/SceneNames.h"

namespace game {

void RegisterScenes(engine::SceneRegistry& registry) {
  registry.Register(SplashScene, BuildSplashScene);
  registry.Register(LoadingScene, BuildLoadingScene);
  registry.Register(MainMenuScene, BuildMainMenuScene);
  registry.Register(HowToPlayScene, BuildHowToPlayScene);
  registry.Register(UpgradesScene, BuildUpgradesScene);
  registry.Register(RunScene, BuildRunScene);
}

}  // namespace game
