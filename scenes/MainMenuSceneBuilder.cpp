/*
 * Assembles the main menu: camera, background, title, panels, leaderboard button and key focus.
 * The panel builders store the buttons they create in the MainMenu script's fields, and later
 * steps read those fields. The quit panel is made only if the main panel got a quit button, and
 * AddKeyFocus turns the stored buttons into groups that keys and pad can move through. That is why
 * the key focus is set up after the panels and the leaderboard button.
 */
#include "scenes/MainMenuSceneBuilder.h"

#include "menus/MainMenu.h"
#include "scenes/SceneKit.h"
#include "scenes/UiKit.h"
#include "state/LeaderboardButton.h"
#include "state/Names.h"

namespace game {

namespace {

using engine::GameObject;

constexpr glm::vec2 kIconButton{1.2f, 1.2f};
const engine::Color kCaption{1.0f, 1.0f, 1.0f, 1.0f};
constexpr const char* kChooseKeys = "ARROWS choose   ENTER select";
constexpr const char* kChoosePad = "D-PAD choose   A select";

// A round button with its caption under it.
GameObject& CaptionedButton(engine::Scene& scene, const char* name, GameObject& panel,
                            const char* art, glm::vec2 at, const char* caption) {
  auto& button = ui::Button(scene, name, &panel, art, kIconButton, at);
  // The caption hangs on the panel, not on the button, so hiding the button alone leaves its
  // caption showing. It sits 0.85 below the button's middle, which is 0.25 below the lower edge of
  // a button 1.2 high.
  auto& label = kit::Label(scene, std::string(name) + "Caption", &panel,
                           {at + glm::vec2(0.0f, -0.85f), -0.01f}, 0.28f, kCaption);
  label.text = caption;
  label.outline = 0.12f;
  label.gameObject().SetLayer(engine::Layers::UI);
  return button;
}

// The "on" mark at a button's upper right corner, in front of it.
GameObject& Mark(engine::Scene& scene, const char* name, GameObject& panel, glm::vec2 button) {
  // Adding a single number to the vector moves both x and y: a button at (-1.5, -0.2) has its mark
  // at (-1.05, 0.25).
  auto& mark = ui::Picture(scene, name, &panel, "mark_on", {0.5f, 0.5f}, button + 0.45f);
  mark.renderer()->sortingOrder = 3;
  return mark;
}

void BuildMainPanel(engine::Scene& scene, MainMenu& menu) {
  auto& panel = scene.Create("MainPanel");
  menu.mainPanel = &panel;
  menu.playButton =
      &ui::Button(scene, "PlayButton", &panel, "button_play", {3.84f, 1.6f}, {0.0f, -0.35f});
  menu.howToPlayButton = &CaptionedButton(scene, "HowToPlayButton", panel, "button_howto",
                                          {-3.0f, -2.3f}, "HOW TO PLAY");
  menu.secondPanelButton =
      &CaptionedButton(scene, "SettingsButton", panel, "button_more", {-1.0f, -2.3f}, "SETTINGS");
  menu.linkButton =
      &CaptionedButton(scene, "LinkButton", panel, "button_link", {1.0f, -2.3f}, "ABOUT");
  // Where the game cannot quit, no button is stored, and the later tests of quitButton leave out
  // the quit panel, the hint and the back key's target.
  if (engine::Application::canQuit()) {
    menu.quitButton =
        &CaptionedButton(scene, "QuitButton", panel, "button_back", {3.0f, -2.3f}, "QUIT");
  }
}

// A panel of its own, in place of the main one, that asks before the game ends.
void BuildQuitPanel(engine::Scene& scene, MainMenu& menu) {
  auto& panel = scene.Create("QuitPanel");
  // The camera looks from z = -10, so a larger z is farther away: at 0.1 the backing lies behind
  // the title at -0.01.
  ui::Picture(scene, "QuitBack", &panel, "panel", {7.2f, 4.5f}, {0.0f, -0.7f})
      .transform()
      .SetLocalPosition({0.0f, -0.7f, 0.1f});
  auto& title = kit::Label(scene, "QuitTitle", &panel, {0.0f, 1.05f, -0.01f}, 0.42f, kCaption);
  title.text = "QUIT THE GAME?";
  title.outline = 0.12f;
  title.gameObject().SetLayer(engine::Layers::UI);
  menu.quitConfirmButton =
      &CaptionedButton(scene, "QuitConfirmButton", panel, "button_back", {-1.5f, -0.4f}, "QUIT");
  menu.stayButton =
      &CaptionedButton(scene, "StayButton", panel, "button_resume", {1.5f, -0.4f}, "STAY");
  // AddKeyFocus takes this pointer as the sign that the quit panel exists.
  menu.quitPanel = &panel;
}

void BuildSettingsPanel(engine::Scene& scene, MainMenu& menu) {
  auto& panel = scene.Create("SettingsPanel");
  // Pushed back to z = 0.1 for the same reason as the quit panel's backing, to stay behind the
  // title.
  ui::Picture(scene, "SettingsBack", &panel, "panel", {7.2f, 4.5f}, {0.0f, -0.7f})
      .transform()
      .SetLocalPosition({0.0f, -0.7f, 0.1f});
  auto& title = kit::Label(scene, "SettingsTitle", &panel, {0.0f, 1.05f, -0.01f}, 0.42f, kCaption);
  title.text = "SETTINGS";
  title.outline = 0.12f;
  title.gameObject().SetLayer(engine::Layers::UI);
  // Each place is used for both a button and its mark, so moving one here moves the pair together.
  const glm::vec2 music{-1.5f, -0.2f}, sound{1.5f, -0.2f};
  menu.musicButton = &CaptionedButton(scene, "MusicButton", panel, "button_music", music, "MUSIC");
  menu.soundButton = &CaptionedButton(scene, "SoundButton", panel, "button_sound", sound, "SOUND");
  menu.musicOnMark = &Mark(scene, "MusicOnMark", panel, music);
  menu.soundOnMark = &Mark(scene, "SoundOnMark", panel, sound);
  menu.backButton =
      &ui::Button(scene, "BackButton", &panel, "button_back", {1.0f, 1.0f}, {0.0f, -2.2f});
  menu.secondPanel = &panel;
}

// The main panel's back key asks whether to quit, where the game can quit.
void AddKeyFocus(engine::Scene& scene, engine::Camera& camera, const MainMenu& menu,
                 GameObject& leaderboardButton) {
  auto& focus = ui::KeyFocus(scene, camera);
  // A group holds its panel, the buttons in focus order, the button that the back key stands for,
  // and the hints for keyboard and pad. Without a quit button the third entry is null.
  ButtonFocus::Group main{
      menu.mainPanel,
      {menu.playButton, menu.howToPlayButton, menu.secondPanelButton, menu.linkButton},
      menu.quitButton,
      nullptr,
      kChooseKeys,
      kChoosePad};
  // Button and hints are added together, so the text names ESC and B only where they have
  // something to do. The key hint then reads "ARROWS choose   ENTER select   ESC quit".
  if (menu.quitButton) {
    main.buttons.push_back(menu.quitButton);
    main.keyHint += "   ESC quit";
    main.padHint += "   B quit";
  }
  // The leaderboard button hangs outside the main panel, yet it is reached as the last button of
  // the main group and of no other.
  main.buttons.push_back(&leaderboardButton);
  focus.groups.push_back(main);
  // The back button is in the list and is also the back key's target, so it can be chosen by focus
  // or reached directly.
  focus.groups.push_back({menu.secondPanel,
                          {menu.musicButton, menu.soundButton, menu.backButton},
                          menu.backButton,
                          nullptr,
                          std::string(kChooseKeys) + "   ESC back",
                          std::string(kChoosePad) + "   B back"});
  // Without a quit panel there are just the two groups above.
  if (!menu.quitPanel) return;
  // Staying is focused first, so a back key and then a confirm key leave the game running.
  focus.groups.push_back({menu.quitPanel,
                          {menu.stayButton, menu.quitConfirmButton},
                          menu.stayButton,
                          nullptr,
                          std::string(kChooseKeys) + "   ESC stay",
                          std::string(kChoosePad) + "   B stay"});
}

}  // namespace

void BuildMainMenuScene(engine::Scene& scene) {
  auto& camera = ui::ScreenCamera(scene, "MainCamera", {0.0f, 0.0f, -10.0f});
  camera.gameObject().SetTag(MainCameraTag);
  // Set back to z = 1 so that the title, buttons and panel backings are drawn in front of it.
  ui::Picture(scene, "Background", nullptr, "menu_background", {12.8f, 7.2f}, {0.0f, 0.0f})
      .transform()
      .SetLocalPosition({0.0f, 0.0f, 1.0f});
  ui::Picture(scene, "Title", nullptr, "title_logo", {7.2f, 2.08f}, {0.0f, 2.2f});

  auto& menu = scene.Create("MainMenu").AddComponent<MainMenu>();
  menu.buttonSound = engine::LoadAudioClip("click");
  // Has to come before the test of quitButton below, since this call is what fills that field.
  BuildMainPanel(scene, menu);
  BuildSettingsPanel(scene, menu);
  if (menu.quitButton) BuildQuitPanel(scene, menu);

  // Outside both panels, shown whenever the leaderboard service is there. Its script sits on
  // an object of its own that stays active while the button is hidden.
  auto& corner = scene.Create("LeaderboardCorner");
  auto& button = corner.AddComponent<LeaderboardButton>();
  // A single object, since the script switches only the button itself.
  button.leaderboardButton = &ui::Button(scene, "LeaderboardButton", &corner, "button_leaderboard",
                                         kIconButton, {5.4f, 2.7f});
  button.buttonCamera = &camera;
  // The groups copy the button pointers as they are now, so a button stored in the menu after this
  // call would not be reachable by keys. The leaderboard button is dereferenced here and must
  // already be set.
  AddKeyFocus(scene, camera, menu, *button.leaderboardButton);
  ui::Music(scene, "music_menu");
}

}  // namespace game
