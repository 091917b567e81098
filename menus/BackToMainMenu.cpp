/*
 * Polls for back every frame and leaves the scene change to SceneLoader, keeping no state.
 */
#include "menus/BackToMainMenu.h"

#include "menus/SceneLoader.h"
#include "state/PlayerControls.h"
#include "state/SceneNames.h"

namespace game {

void BackToMainMenu::Update() {
  if (!PlayerControls::BackPressed()) return;
  SceneLoader::LoadThroughLoadingScene(MainMenuScene);
}

}  // namespace game
