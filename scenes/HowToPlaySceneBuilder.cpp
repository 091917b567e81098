#include "scenes/HowToPlaySceneBuilder.h"

#include <string>

#include "menus/HowToPlayPages.h"
#include "scenes/UiKit.h"
#include "state/Names.h"

namespace game {

void BuildHowToPlayScene(engine::Scene& scene) {
  ui::ScreenCamera(scene, "MainCamera", {0.0f, 0.0f, -10.0f}).gameObject().SetTag(MainCameraTag);
  auto& picture = ui::Picture(scene, "Pages", nullptr, "howto_page_0", {12.8f, 7.2f}, {0.0f, 0.0f});
  auto& pages = picture.AddComponent<HowToPlayPages>();
  for (int page = 0; page < 4; ++page) {
    pages.pages.push_back(engine::LoadTexture("howto_page_" + std::to_string(page)));
  }
  pages.buttonSound = engine::LoadAudioClip("click");
  ui::Music(scene, "music_menu");
}

}  // namespace game
