/*
 * Lays out the upgrades screen and hands its panels, buttons and click sound to the menu script.
 * The full-screen panels all lie in the same place, so they rely on the menu to show one at a
 * time, while the buttons stay in front of them.
 */
#include "scenes/UpgradesSceneBuilder.h"

#include <string>

#include "menus/BackToMainMenu.h"
#include "menus/UpgradesMenu.h"
#include "scenes/UiKit.h"
#include "state/Names.h"

namespace game {

void BuildUpgradesScene(engine::Scene& scene) {
  auto& camera = ui::ScreenCamera(scene, "MainCamera", {0.0f, 0.0f, -10.0f});
  camera.gameObject().SetTag(MainCameraTag);
  auto& menu = scene.Create("UpgradesMenu").AddComponent<UpgradesMenu>();
  // Each panel is a single picture, since the menu switches only the panel objects.
  for (int panel = 0; panel < 8; ++panel) {
    auto& picture = ui::Picture(scene, "Panel" + std::to_string(panel), nullptr,
                                "upgrade_panel_" + std::to_string(panel), {12.8f, 7.2f}, {0, 0});
    // Picture places things at z 0; moving the panel to 1 sets it farther from the camera than the
    // buttons.
    picture.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    menu.panels.push_back(&picture);
  }
  menu.previousButton =
      &ui::Button(scene, "PreviousButton", nullptr, "arrow_left", {1.3f, 1.3f}, {-5.3f, -2.6f});
  menu.nextButton =
      &ui::Button(scene, "NextButton", nullptr, "arrow_right", {1.3f, 1.3f}, {5.3f, -2.6f});
  menu.playButton =
      &ui::Button(scene, "PlayButton", nullptr, "button_play", {3.84f, 1.6f}, {0.0f, -2.55f});
  menu.buttonSound = engine::LoadAudioClip("click");
  // The group hangs on the menu's own object, so switching panels leaves it in use. Play is listed
  // first and so starts with the focus; the two nulls mean that no button is tapped for the back
  // or restart key.
  ui::KeyFocus(scene, camera)
      .groups.push_back({&menu.gameObject(),
                         {menu.playButton, menu.previousButton, menu.nextButton},
                         nullptr,
                         nullptr,
                         "ARROWS choose   ENTER select   ESC menu",
                         "D-PAD choose   A select   B menu"});
  // The screen's own buttons only lead on.
  scene.Create("BackToMainMenu").AddComponent<BackToMainMenu>();
  ui::Music(scene, "music_menu");
}

}  // namespace game
