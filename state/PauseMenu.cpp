#include "state/PauseMenu.h"

#include "menus/SceneLoader.h"
#include "state/PlayerControls.h"
#include "state/SceneNames.h"
#include "state/SoundEffects.h"
#include "state/TouchButtons.h"

namespace game {

// The run always starts unpaused, whatever time scale the last scene was left with.
void PauseMenu::Start() {
  pausePanel->SetActiveRecursively(false);
  engine::Time::SetTimeScale(1.0f);
}

void PauseMenu::Update() {
  HandleTouches();
  HandlePauseKey();
  HandleFocusLoss();
}

// Touches go on while paused: Update still runs at a time scale of 0.
void PauseMenu::HandleTouches() {
  for (int i = 0; i < engine::Input::touchCount(); ++i) HandleTouch(i);
}

// The press decides the click, the release alone decides which button acts.
void PauseMenu::HandleTouch(int index) {
  const engine::Collider* hit = ColliderUnderTouch(*buttonCamera, engine::Input::GetTouch(index));
  if (engine::Input::GetTouch(index).phase == engine::TouchPhase::Began) ClickButtonsHit(hit);
  if (engine::Input::GetTouch(index).phase == engine::TouchPhase::Ended) ActOnButtonsHit(hit);
}

void PauseMenu::ClickButtonsHit(const engine::Collider* hit) {
  for (const auto& button : {pauseButton, resumeButton, restartButton, menuButton}) {
    if (IsButtonHit(hit, button)) PlayClick();
  }
}

// Only an active button can be hit, so whether the game is paused shows in which buttons are.
// Leaving keeps the time scale: the next run's pause menu sets it back to 1 on start.
void PauseMenu::ActOnButtonsHit(const engine::Collider* hit) {
  if (IsButtonHit(hit, pauseButton)) Pause();
  if (IsButtonHit(hit, resumeButton)) Resume();
  if (IsButtonHit(hit, restartButton)) SceneLoader::LoadThroughLoadingScene(RunScene);
  if (IsButtonHit(hit, menuButton)) SceneLoader::LoadThroughLoadingScene(MainMenuScene);
}

// The key does what a release on whichever of the pause and resume buttons is shown would do:
// once the end of the run has hidden the pause button, the key cannot pause either.
void PauseMenu::HandlePauseKey() {
  if (!PlayerControls::PausePressed()) return;
  if (pauseButton->active()) {
    Pause();
  } else if (resumeButton->active()) {
    Resume();
  }
}

// The player comes back to a paused game: losing the focus does what a release on the pause
// button would, so once the end of the run has hidden the button nothing is paused.
void PauseMenu::HandleFocusLoss() {
  if (engine::Input::focusLost() && pauseButton->active()) Pause();
}

void PauseMenu::Pause() {
  pauseButton->SetActive(false);
  pausePanel->SetActiveRecursively(true);
  engine::Time::SetTimeScale(0.0f);
}

void PauseMenu::Resume() {
  pauseButton->SetActive(true);
  pausePanel->SetActiveRecursively(false);
  engine::Time::SetTimeScale(1.0f);
}

// The sound setting is read anew for every click: its value is the volume.
void PauseMenu::PlayClick() {
  PlaySoundEffect(clickSound, transform().position());
}

}  // namespace game
