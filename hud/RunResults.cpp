#include "hud/RunResults.h"

#include <algorithm>

#include "hud/CountFormat.h"
#include "hud/FuelStages.h"
#include "menus/SceneLoader.h"
#include "state/LeaderboardClient.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"
#include "state/SoundEffects.h"
#include "state/TouchButtons.h"

namespace game {

namespace {

// Below this forward speed (also when rolling backwards) the vehicle counts as stopped.
constexpr float kStoppedSpeed = 0.1f;
// The delay set at start is never used up: it runs down only after the run's end sets its own.
constexpr float kRevealDelayAtStart = 2.0f;
constexpr float kRevealDelayAfterRun = 0.9f;
constexpr float kScorePerUnit = 9.0f;
// Score points counted up per second.
constexpr float kCountRate = 700.0f;
constexpr size_t kHiddenInRunObjects = 5;

// Only the pause menu stops game time.
bool GamePaused() {
  return engine::Time::timeScale() == 0.0f;
}

}  // namespace

void RunResults::Start() {
  gameObject().renderer()->enabled = false;
  resultsShown = false;
  runOver = false;
  revealDelay = kRevealDelayAtStart;
  newBestCelebrated = false;
  // The best labels keep this value, also after the run stores a new best.
  previousBest = engine::PlayerPrefs::GetInt(BestScoreKey);
  SetLabelText(*bestLabel1, previousBest);
  SetLabelText(*bestLabel2, previousBest);
  resultsPanel->SetActiveRecursively(false);
}

void RunResults::Update() {
  DetectEndOfRun();
  RunDownDelay();
  if (revealDelay <= 0.0f && !resultsShown) Reveal();
  if (resultsShown && revealDelay <= 0.0f) ShowResults();
}

// A paused game (a time scale of 0) keeps its run going: ending it now would hide the pause
// menu with the rest of the run's display while the reveal delay, on game time, stood still.
// The end is taken once the player resumes.
void RunResults::DetectEndOfRun() {
  if (GamePaused()) return;
  const bool stopped = vehicle->rigidbody()->velocity().x < kStoppedSpeed;
  if (!stopped || FuelStages::FuelLeft || runOver) return;
  runOver = true;
  HideInRunObjects();
  revealDelay = kRevealDelayAfterRun;
}

void RunResults::HideInRunObjects() {
  for (size_t i = 0; i < kHiddenInRunObjects; ++i) {
    inRunObjects.at(i)->SetActiveRecursively(false);
  }
}

void RunResults::RunDownDelay() {
  if (runOver && revealDelay > 0.0f) revealDelay -= engine::Time::deltaTime();
}

void RunResults::Reveal() {
  ShowResultsObjects();
  resultsShown = true;
  shownScore = 0;
  countValue = 0.0f;
  finalScore = static_cast<int>(vehicle->transform().position().x * kScorePerUnit);
  vehicle->SetActiveRecursively(false);
  StoreBestScore();
  // Whether or not the best changed, and also when the disk refused it: the store keeps it.
  LeaderboardClient::ScoreReportPending = true;
}

void RunResults::ShowResultsObjects() {
  gameObject().renderer()->enabled = true;
  gameObject().SetActiveRecursively(true);
  resultsPanel->SetActiveRecursively(true);
  watchButton->SetActiveRecursively(static_cast<bool>(WatchRun));
}

// The best is only ever raised, so a score of 0 or below is never stored.
void RunResults::StoreBestScore() {
  if (finalScore > engine::PlayerPrefs::GetInt(BestScoreKey)) {
    engine::PlayerPrefs::TrySetInt(BestScoreKey, finalScore);
  }
}

void RunResults::ShowResults() {
  CountUp();
  CelebrateNewBest();
  HandleTouches();
  SetLabelText(*scoreLabel1, shownScore);
  SetLabelText(*scoreLabel2, shownScore);
}

// A score of 0 or below has nothing to count: it shows at once, without a tick.
void RunResults::CountUp() {
  const float target = static_cast<float>(finalScore);
  if (shownScore < finalScore) {
    countValue = std::min(countValue + kCountRate * engine::Time::deltaTime(), target);
    PlaySound(tickSound);
  } else {
    countValue = target;
  }
  shownScore = static_cast<int>(countValue);
}

// The badge is enabled in every frame past the previous best; the sound and burst come once.
void RunResults::CelebrateNewBest() {
  if (shownScore <= previousBest) return;
  newBestBadge->renderer()->enabled = true;
  if (newBestCelebrated) return;
  PlaySound(newBestSound);
  newBestBadge->particleEmitter()->Emit();
  newBestCelebrated = true;
}

void RunResults::HandleTouches() {
  for (int i = 0; i < engine::Input::touchCount(); ++i) HandleTouch(i);
}

// The press decides the click, the release alone decides which button acts.
void RunResults::HandleTouch(int index) {
  const engine::Touch& touch = engine::Input::GetTouch(index);
  const engine::Collider* hit = ColliderUnderTouch(*buttonCamera, touch);
  if (touch.phase == engine::TouchPhase::Began) {
    PlayButtonSoundIfHit(hit);
    // A touch anywhere skips the rest of the count-up; the next frame shows the final score.
    countValue = static_cast<float>(finalScore);
  }
  if (touch.phase == engine::TouchPhase::Ended) ActOnButtonHit(hit);
}

void RunResults::PlayButtonSoundIfHit(const engine::Collider* hit) {
  for (const auto& button : {menuButton, upgradesButton, retryButton, watchButton}) {
    if (IsButtonHit(hit, button)) PlaySound(buttonSound);
  }
}

void RunResults::ActOnButtonHit(const engine::Collider* hit) {
  if (IsButtonHit(hit, menuButton)) SceneLoader::LoadThroughLoadingScene(MainMenuScene);
  if (IsButtonHit(hit, upgradesButton)) SceneLoader::LoadThroughLoadingScene(UpgradesScene);
  if (IsButtonHit(hit, retryButton)) SceneLoader::LoadThroughLoadingScene(RunScene);
  if (IsButtonHit(hit, watchButton) && WatchRun) WatchRun();
}

void RunResults::SetLabelText(engine::GameObject& label, int value) {
  labelMesh = label.textMesh();
  labelMesh->text = FormatCount(value);
}

// The sound setting is read anew for every sound: its value is the volume.
void RunResults::PlaySound(const engine::AudioClipPtr& clip) {
  PlaySoundEffect(clip, transform().position());
}

}  // namespace game
