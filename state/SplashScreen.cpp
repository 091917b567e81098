/*
 * Start launches a coroutine that waits out the two seconds, then has the loading scene lead to
 * the main menu.
 */
#include "state/SplashScreen.h"

#include "menus/SceneLoader.h"
#include "state/SceneNames.h"

namespace game {

namespace {

constexpr float kShownSeconds = 2.0f;

}  // namespace

void SplashScreen::Start() {
  StartCoroutine(ShowThenGoToMainMenu());
}

engine::Coroutine SplashScreen::ShowThenGoToMainMenu() {
  co_await engine::WaitForSeconds{kShownSeconds};
  SceneLoader::LoadThroughLoadingScene(MainMenuScene);
}

}  // namespace game
