/*
 * Runs the start-up scene frame by frame and follows its handover to the main menu by way of the
 * loading scene. The two later scenes are registered before the first is built, so that loads by
 * name can find them.
 */
#include "state/SplashScreen.h"

#include "menus/SceneLoader.h"
#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"

namespace {

using game::SceneLoader;

// The start-up scene with its script, and the loading and main menu scenes it leads to.
class SplashScreenTest : public testing_support::GameFixture {
 protected:
  SplashScreenTest() {
    scenes_.Register(game::LoadingScene, [](engine::Scene& scene) {
      scene.Create("Loader").AddComponent<SceneLoader>();
    });
    scenes_.Register(game::MainMenuScene, [](engine::Scene& scene) { scene.Create("Menu"); });
    Build([](engine::Scene& scene) { scene.Create("Splash").AddComponent<game::SplashScreen>(); },
          game::SplashScene);
  }
};

TEST_F(SplashScreenTest, TheScreenStaysTwoSecondsThenLeadsToTheMainMenuThroughTheLoadingScene) {
  // Stops at the first frame that names a next scene. The cap of 180 frames, about 3 s, ends the
  // wait if none is named, and the 2.05 s limit below then fails.
  for (int frame = 0; SceneLoader::NextSceneName.empty() && frame < 180; ++frame) Step();
  EXPECT_GE(engine::Time::time(), 2.0);
  EXPECT_LT(engine::Time::time(), 2.05);
  EXPECT_EQ(SceneLoader::NextSceneName, game::MainMenuScene);
  EXPECT_EQ(engineRef().sceneName(), game::SplashScene);  // the load waits for the next frame
  Step();
  EXPECT_EQ(engineRef().sceneName(), game::LoadingScene);
  Step();
  EXPECT_EQ(engineRef().sceneName(), game::MainMenuScene);
  Step(300);
  EXPECT_EQ(engineRef().sceneName(), game::MainMenuScene);
}

}  // namespace
