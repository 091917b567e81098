/*
 * Builds the loading screen from a camera tagged as the main one and a single picture that carries
 * the SceneLoader script.
 */
#include "scenes/LoadingSceneBuilder.h"

#include "menus/SceneLoader.h"
#include "scenes/UiKit.h"
#include "state/Names.h"

namespace game {

void BuildLoadingScene(engine::Scene& scene) {
  ui::ScreenCamera(scene, "MainCamera", {0.0f, 0.0f, -10.0f}).gameObject().SetTag(MainCameraTag);
  auto& picture = ui::Picture(scene, "Loading", nullptr, "loading", {12.8f, 7.2f}, {0.0f, 0.0f});
  picture.AddComponent<SceneLoader>();
}

}  // namespace game
