/*
 * Sets up the instructions screen: a camera, a picture that fills the view and carries the page
 * script, a key hint, a way back to the menu and the music.
 */
#include "scenes/HowToPlaySceneBuilder.h"

#include <string>

#include "menus/BackToMainMenu.h"
#include "menus/HowToPlayPages.h"
#include "scenes/UiKit.h"
#include "state/Names.h"

namespace game {

void BuildHowToPlayScene(engine::Scene& scene) {
  auto& camera = ui::ScreenCamera(scene, "MainCamera", {0.0f, 0.0f, -10.0f});
  camera.gameObject().SetTag(MainCameraTag);
  auto& picture = ui::Picture(scene, "Pages", nullptr, "howto_page_0", {12.8f, 7.2f}, {0.0f, 0.0f});
  auto& pages = picture.AddComponent<HowToPlayPages>();
  for (int page = 0; page < 4; ++page) {
    // Loads howto_page_0 to howto_page_3 in reading order; the first is also the picture shown at
    // creation.
    pages.pages.push_back(engine::LoadTexture("howto_page_" + std::to_string(page)));
  }
  pages.buttonSound = engine::LoadAudioClip("click");
  // No buttons: only the hint.
  ui::KeyFocus(scene, camera)
      .groups.push_back(
          {&picture, {}, nullptr, nullptr, "ENTER next page   ESC menu", "A next page   B menu"});
  scene.Create("BackToMainMenu").AddComponent<BackToMainMenu>();
  ui::Music(scene, "music_menu");
}

}  // namespace game
