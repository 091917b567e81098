#include "state/LeaderboardButton.h"

#include "engine/services/LeaderboardService.h"
#include "state/LeaderboardClient.h"
#include "state/TouchButtons.h"

namespace game {

void LeaderboardButton::Start() {
  leaderboardButton->SetActive(false);
}

void LeaderboardButton::Update() {
  ShowWhileAvailable();
  HandleTouches();
}

void LeaderboardButton::ShowWhileAvailable() {
  const bool available = LeaderboardClient::LeaderboardAvailable;
  if (available != leaderboardButton->active()) leaderboardButton->SetActive(available);
}

// The button gives no feedback of its own: only a release on it counts.
void LeaderboardButton::HandleTouches() {
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch& touch = engine::Input::GetTouch(i);
    if (TouchHitsButton(touch) && touch.phase == engine::TouchPhase::Ended) Press();
  }
}

bool LeaderboardButton::TouchHitsButton(const engine::Touch& touch) const {
  return IsButtonHit(ColliderUnderTouch(*buttonCamera, touch), *leaderboardButton);
}

// Before the client has asked for sign-in, the tap asks for it itself; the client still asks
// once on its own.
void LeaderboardButton::Press() {
  if (LeaderboardClient::AuthenticationRequested) {
    LeaderboardClient::LeaderboardShowPending = true;
  } else {
    engine::Leaderboard::Service().AuthenticateLocalPlayer();
  }
}

}  // namespace game
