#include "scenes/SplashSceneBuilder.h"

#include "engine/Scripting.h"
#include "state/Names.h"

namespace game {

void BuildSplashScene(engine::Scene& scene) {
  auto& camera = scene.Create("MainCamera");
  camera.SetTag(MainCameraTag);
  camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
  camera.AddComponent<engine::Camera>().orthographicSize = 3.6f;
}

}  // namespace game
