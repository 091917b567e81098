/*
 * Passes the scene name, a static that outlives scene changes, to an asynchronous load.
 */
#include "menus/SceneLoader.h"

namespace game {

void SceneLoader::Start() {
  engine::Application::LoadLevelAsync(NextSceneName);
}

}  // namespace game
