/*
 * Presses one key or gamepad button on a screen that holds only BackToMainMenu and follows the
 * scene name frame by frame. The first frame reads the key, the second loads the loading scene,
 * and the third lets that scene's SceneLoader move on to the main menu.
 */
#include "menus/BackToMainMenu.h"

#include <string>

#include "engine/input/InputFeed.h"
#include "menus/SceneLoader.h"
#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace engine;
using game::SceneLoader;

// A screen with nothing on it but the way back, and the scenes it may lead to.
class BackToMainMenuTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    scenes_.Register(game::LoadingScene,
                     [](Scene& scene) { scene.Create("Loader").AddComponent<SceneLoader>(); });
    scenes_.Register(game::MainMenuScene, [](Scene& scene) { scene.Create("Menu"); });
  }
  void BuildScreen() {
    Build([](Scene& scene) { scene.Create("Back").AddComponent<game::BackToMainMenu>(); },
          game::UpgradesScene);
    Step();
  }
};

TEST_F(BackToMainMenuTest, ABackKeyOrTheGamepadsBLeadsToTheMainMenuThroughTheLoadingScene) {
  struct Case {
    const char* name;
    // KeyDown and ButtonDown share this signature, so one table covers keyboard and gamepad.
    void (*down)(std::string);
    bool leads;
  };
  const Case cases[] = {{"escape", InputFeed::KeyDown, true},
                        {"backspace", InputFeed::KeyDown, true},
                        {"b", InputFeed::ButtonDown, true},
                        {"return", InputFeed::KeyDown, false},
                        {"start", InputFeed::ButtonDown, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildScreen();
    c.down(c.name);
    Step();
    EXPECT_EQ(engineRef().sceneName(), game::UpgradesScene);  // the load waits for the next frame
    Step();
    EXPECT_EQ(engineRef().sceneName(), c.leads ? game::LoadingScene : game::UpgradesScene);
    Step();
    EXPECT_EQ(engineRef().sceneName(), c.leads ? game::MainMenuScene : game::UpgradesScene);
    // The key is never released in the loop, so without the reset it would still be held when the
    // next case begins.
    InputFeed::Reset();
  }
}

}  // namespace
