#include "menus/MainMenu.h"

#include "menus/SceneLoader.h"
#include "state/Names.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"
#include "state/SoundEffects.h"
#include "state/TouchButtons.h"

namespace game {

namespace {

void ShowMark(engine::GameObject& mark, bool shown) {
  mark.renderer()->enabled = shown;
}

// Flips a stored 1 to 0 or 0 to 1 and shows it on the mark; any other value is left alone.
void ToggleSetting(const char* key, engine::GameObject& mark) {
  const int value = engine::PlayerPrefs::GetInt(key);
  if (value == 1) {
    engine::PlayerPrefs::TrySetInt(key, 0);
    ShowMark(mark, false);
  } else if (value == 0) {
    engine::PlayerPrefs::TrySetInt(key, 1);
    ShowMark(mark, true);
  }
}

}  // namespace

void MainMenu::Start() {
  ShowMainPanel();
  if (engine::PlayerPrefs::GetInt(SettingsInitialisedKey) == 0) WriteFirstLaunchDefaults();
  ShowSettingMarks();
}

void MainMenu::Update() {
  for (int i = 0; i < engine::Input::touchCount(); ++i) HandleTouch(i);
  if (engine::Input::touchCount() == 0 && buttonHeld) RestoreButtonSizes();
}

void MainMenu::ShowMainPanel() {
  secondPanel->SetActiveRecursively(false);
  if (quitPanel) quitPanel->SetActiveRecursively(false);
  mainPanel->SetActiveRecursively(true);
}

void MainMenu::ShowSecondPanel() {
  secondPanel->SetActiveRecursively(true);
  mainPanel->SetActiveRecursively(false);
}

void MainMenu::ShowQuitPanel() {
  mainPanel->SetActiveRecursively(false);
  quitPanel->SetActiveRecursively(true);
}

// Music and sound effects start on; the marker is written last, so an interrupted first
// start writes the defaults again next time.
void MainMenu::WriteFirstLaunchDefaults() {
  engine::PlayerPrefs::TrySetInt(MusicKey, 1);
  engine::PlayerPrefs::TrySetInt(SoundEffectsKey, 1);
  engine::PlayerPrefs::TrySetInt(SettingsInitialisedKey, 1);
}

void MainMenu::ShowSettingMarks() {
  ShowMark(*soundOnMark, engine::PlayerPrefs::GetInt(SoundEffectsKey) == 1);
  ShowMark(*musicOnMark, engine::PlayerPrefs::GetInt(MusicKey) == 1);
}

void MainMenu::HandleTouch(int index) {
  const engine::Collider* hit = ColliderUnderMainCamera(engine::Input::GetTouch(index));
  const engine::TouchPhase phase = engine::Input::GetTouch(index).phase;
  if (phase == engine::TouchPhase::Began) GiveFeedback(hit);
  if (phase == engine::TouchPhase::Ended) Act(hit);
  buttonHeld = true;
}

// The buttons that grow and click when pressed: all but the link.
std::vector<engine::Ref<engine::GameObject>> MainMenu::FeedbackButtons() const {
  std::vector<engine::Ref<engine::GameObject>> buttons{
      playButton, secondPanelButton, backButton, musicButton, soundButton, howToPlayButton};
  for (const auto& button : {quitButton, quitConfirmButton, stayButton}) {
    if (button) buttons.push_back(button);
  }
  return buttons;
}

// Every button under the touch grows and clicks, not only the first.
void MainMenu::GiveFeedback(const engine::Collider* hit) {
  for (const auto& button : FeedbackButtons()) {
    if (!IsButtonHit(hit, button)) continue;
    button->transform().SetLocalScale(kPressedButtonScale);
    PlayClick();
  }
}

// Each button is tested on its own, in this order, so buttons sharing a collider all act.
void MainMenu::Act(const engine::Collider* hit) {
  if (IsButtonHit(hit, playButton)) Play();
  if (IsButtonHit(hit, secondPanelButton)) ShowSecondPanel();
  if (IsButtonHit(hit, backButton)) ShowMainPanel();
  if (IsButtonHit(hit, musicButton)) ToggleSetting(MusicKey, *musicOnMark);
  if (IsButtonHit(hit, soundButton)) ToggleSetting(SoundEffectsKey, *soundOnMark);
  if (IsButtonHit(hit, howToPlayButton)) OpenHowToPlay();
  if (IsButtonHit(hit, quitButton)) ShowQuitPanel();
  if (IsButtonHit(hit, quitConfirmButton)) engine::Application::Quit();
  if (IsButtonHit(hit, stayButton)) ShowMainPanel();
  if (IsButtonHit(hit, linkButton))
    engine::Application::OpenURL(engine::Application::AssetUrl(AboutPage));
}

// The first play goes by way of the how-to-play pages; the press itself marks them seen.
void MainMenu::Play() {
  if (engine::PlayerPrefs::GetInt(HowToPlaySeenKey) == 0) {
    engine::PlayerPrefs::TrySetInt(HowToPlaySeenKey, 1);
    SceneLoader::LoadThroughLoadingScene(HowToPlayScene);
  } else {
    SceneLoader::LoadThroughLoadingScene(UpgradesScene);
  }
}

// Reading the pages from the menu does not count as having seen them on the way to a run.
void MainMenu::OpenHowToPlay() {
  SceneLoader::LoadThroughLoadingScene(HowToPlayScene);
}

// Only once no finger remains, so a button released beside a held finger stays enlarged.
void MainMenu::RestoreButtonSizes() {
  for (const auto& button : FeedbackButtons()) {
    button->transform().SetLocalScale(kRestingButtonScale);
  }
  buttonHeld = false;
}

// The volume is the sound setting as it reads now: 1 plays, 0 silences.
void MainMenu::PlayClick() {
  PlaySoundEffect(buttonSound, transform().position());
}

}  // namespace game
