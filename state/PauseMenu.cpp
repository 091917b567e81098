#include "state/PauseMenu.h"

#include "menus/SceneLoader.h"
#include "state/Names.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"

namespace game {

namespace {

constexpr float kButtonRayLength = 20.0f;

engine::RaycastHit CastAtTouch(const engine::Camera& camera, const engine::Touch& touch) {
  const engine::Ray ray = camera.ScreenPointToRay({touch.position.x, touch.position.y, 0.0f});
  engine::RaycastHit hit{};
  engine::Physics::Raycast(ray, hit, kButtonRayLength, engine::Layers::DefaultRaycastLayers);
  return hit;
}

// A touch that hits nothing leaves the hit empty: it must not match a button that lacks a
// collider, or that button would act on every touch, steering ones included.
bool IsHit(const engine::RaycastHit& hit, const engine::Ref<engine::GameObject>& button) {
  return hit.collider != nullptr && hit.collider == button->collider().get();
}

}  // namespace

// The run always starts unpaused, whatever time scale the last scene was left with.
void PauseMenu::Start() {
  pausePanel->SetActiveRecursively(false);
  engine::Time::SetTimeScale(1.0f);
}

void PauseMenu::Update() {
  HandleTouches();
  HandlePauseKey();
}

// Touches go on while paused: Update still runs at a time scale of 0.
void PauseMenu::HandleTouches() {
  for (int i = 0; i < engine::Input::touchCount(); ++i) HandleTouch(i);
}

// The press decides the click, the release alone decides which button acts.
void PauseMenu::HandleTouch(int index) {
  const engine::RaycastHit hit = CastAtTouch(*buttonCamera, engine::Input::GetTouch(index));
  if (engine::Input::GetTouch(index).phase == engine::TouchPhase::Began) ClickButtonsHit(hit);
  if (engine::Input::GetTouch(index).phase == engine::TouchPhase::Ended) ActOnButtonsHit(hit);
}

void PauseMenu::ClickButtonsHit(const engine::RaycastHit& hit) {
  for (const auto& button : {pauseButton, resumeButton, restartButton, menuButton}) {
    if (IsHit(hit, button)) PlayClick();
  }
}

// Only an active button can be hit, so whether the game is paused shows in which buttons are.
void PauseMenu::ActOnButtonsHit(const engine::RaycastHit& hit) {
  if (IsHit(hit, pauseButton)) Pause();
  if (IsHit(hit, resumeButton)) Resume();
  if (IsHit(hit, restartButton)) LeaveTo(RunScene);
  if (IsHit(hit, menuButton)) LeaveTo(MainMenuScene);
}

// The key does what a release on whichever of the pause and resume buttons is shown would do.
void PauseMenu::HandlePauseKey() {
  if (!engine::Input::GetKeyDown(PauseKey)) return;
  if (pauseButton->active()) {
    Pause();
  } else if (resumeButton->active()) {
    Resume();
  }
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

// Leaving keeps the time scale: the next run's pause menu sets it back to 1 on start.
void PauseMenu::LeaveTo(const char* scene) {
  SceneLoader::NextSceneName = scene;
  engine::Application::LoadLevelAsync(LoadingScene);
}

// The sound setting is read anew for every click: its value is the volume.
void PauseMenu::PlayClick() {
  const float volume = static_cast<float>(engine::PlayerPrefs::GetInt(SoundEffectsKey));
  engine::AudioSource::PlayClipAtPoint(clickSound, transform().position(), volume);
}

}  // namespace game
