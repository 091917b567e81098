#include "menus/HowToPlayPages.h"

#include "menus/SceneLoader.h"
#include "state/PlayerControls.h"
#include "state/SceneNames.h"
#include "state/SoundEffects.h"

namespace game {

namespace {

constexpr int kLastPage = 3;

}  // namespace

void HowToPlayPages::Start() {
  currentPage = 0;
  ShowCurrentPage();
}

// Touches are not aimed: anywhere on the screen turns the page.
void HowToPlayPages::Update() {
  for (int i = 0; i < engine::Input::touchCount(); ++i) HandleTouch(i);
  HandleConfirm();
}

void HowToPlayPages::HandleTouch(int index) {
  const engine::TouchPhase phase = engine::Input::GetTouch(index).phase;
  if (phase == engine::TouchPhase::Began) PlayClick();
  if (phase == engine::TouchPhase::Ended) TurnPage();
}

// The press of a key is its click and its release at once: the page turns as the key goes down.
void HowToPlayPages::HandleConfirm() {
  if (!PlayerControls::ConfirmPressed()) return;
  PlayClick();
  TurnPage();
}

// A release on the last page leaves for the main menu; the page stays up until the loading
// scene replaces it.
void HowToPlayPages::TurnPage() {
  if (currentPage < kLastPage) {
    ++currentPage;
    ShowCurrentPage();
  } else {
    SceneLoader::LoadThroughLoadingScene(MainMenuScene);
  }
}

void HowToPlayPages::ShowCurrentPage() {
  gameObject().renderer()->material().mainTexture = pages.at(currentPage);
}

// The volume is the sound setting as it reads now: 1 plays, 0 silences.
void HowToPlayPages::PlayClick() {
  PlaySoundEffect(buttonSound, transform().position());
}

}  // namespace game
