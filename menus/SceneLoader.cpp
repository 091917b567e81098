/*
 * Changes scenes in two asynchronous loads, linked by the static NextSceneName.
 */
#include "menus/SceneLoader.h"

#include "state/SceneNames.h"

namespace game {

void SceneLoader::Start() {
  engine::Application::LoadLevelAsync(NextSceneName);
}

void SceneLoader::LoadThroughLoadingScene(const std::string& scene) {
  // Stored before the load because Start reads it.
  NextSceneName = scene;
  engine::Application::LoadLevelAsync(LoadingScene);
}

}  // namespace game
