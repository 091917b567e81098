#include "menus/UpgradesMenu.h"

#include "menus/SceneLoader.h"
#include "state/SceneNames.h"
#include "state/SoundEffects.h"
#include "state/TouchButtons.h"

namespace game {

namespace {

constexpr int kPanelCount = 8;
constexpr int kLastPanel = kPanelCount - 1;

}  // namespace

void UpgradesMenu::Start() {
  ShowSelectedPanel();
  buttonHeld = false;
}

void UpgradesMenu::Update() {
  for (int i = 0; i < engine::Input::touchCount(); ++i) HandleTouch(i);
  if (engine::Input::touchCount() == 0 && buttonHeld) RestoreButtonSizes();
}

// Each panel is switched on its own, not with its descendants.
void UpgradesMenu::ShowSelectedPanel() {
  for (int i = 0; i < kPanelCount; ++i) panels.at(i)->SetActive(false);
  panels.at(selectedPanel)->SetActive(true);
}

void UpgradesMenu::HandleTouch(int index) {
  const engine::Ref<engine::GameObject> button =
      ButtonHitBy(ColliderUnderMainCamera(engine::Input::GetTouch(index)));
  const engine::TouchPhase phase = engine::Input::GetTouch(index).phase;
  if (phase == engine::TouchPhase::Began) {
    if (button) Press(button);
    buttonHeld = true;
  }
  if (phase == engine::TouchPhase::Ended) Release(button);
}

// The first of play, previous and next whose collider was hit, so only one button reacts
// to a touch; null for a miss.
engine::Ref<engine::GameObject> UpgradesMenu::ButtonHitBy(const engine::Collider* hit) const {
  if (hit == nullptr) return nullptr;
  for (const auto& button : {playButton, previousButton, nextButton}) {
    if (hit == button->collider().get()) return button;
  }
  return nullptr;
}

void UpgradesMenu::Press(const engine::Ref<engine::GameObject>& button) {
  button->transform().SetLocalScale(kPressedButtonScale);
  PlayClick();
}

// Where the touch ends decides; where it began does not matter.
void UpgradesMenu::Release(const engine::Ref<engine::GameObject>& button) {
  if (!button) return;
  if (button == playButton) {
    SceneLoader::LoadThroughLoadingScene(RunScene);
  } else if (button == previousButton) {
    ShowPreviousPanel();
  } else if (button == nextButton) {
    ShowNextPanel();
  }
}

void UpgradesMenu::ShowPreviousPanel() {
  selectedPanel = selectedPanel > 0 ? selectedPanel - 1 : kLastPanel;
  ShowSelectedPanel();
}

void UpgradesMenu::ShowNextPanel() {
  selectedPanel = selectedPanel < kLastPanel ? selectedPanel + 1 : 0;
  ShowSelectedPanel();
}

// Only once no finger remains, so a button released beside a held finger stays enlarged.
void UpgradesMenu::RestoreButtonSizes() {
  for (const auto& button : {playButton, previousButton, nextButton}) {
    button->transform().SetLocalScale(kRestingButtonScale);
  }
  buttonHeld = false;
}

// The volume is the sound setting as it reads now: 1 plays, 0 silences.
void UpgradesMenu::PlayClick() {
  PlaySoundEffect(buttonSound, transform().position());
}

}  // namespace game
