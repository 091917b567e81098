#include "scenes/SplashSceneBuilder.h"

#include "engine/Scripting.h"
#include "scenes/UiKit.h"
#include "state/LeaderboardClient.h"
#include "state/Names.h"
#include "state/SplashScreen.h"

namespace game {

void BuildSplashScene(engine::Scene& scene) {
  ui::ScreenCamera(scene, "MainCamera", {0.0f, 0.0f, -10.0f}).gameObject().SetTag(MainCameraTag);
  auto& splash = ui::Picture(scene, "Splash", nullptr, "splash", {12.8f, 7.2f}, {0.0f, 0.0f});
  splash.AddComponent<SplashScreen>();
  // Loaded once per launch: the client keeps itself across every later scene.
  scene.Create("LeaderboardClient").AddComponent<LeaderboardClient>();
}

}  // namespace game
