#include "hud/ScoreReadout.h"

#include "hud/CountFormat.h"
#include "state/PersistentKeys.h"

namespace game {

namespace {

// Score points per world unit travelled, as the results screen counts them.
constexpr float kScorePerUnit = 9.0f;

}  // namespace

// The best labels keep the value read here, also when the run sets a new best.
void ScoreReadout::Start() {
  ShowBestScore(*bestLabel1);
  ShowBestScore(*bestLabel2);
}

void ScoreReadout::Update() {
  liveScore = static_cast<int>(trackedObject->transform().position().x * kScorePerUnit);
  SetLabelText(*liveLabel1, liveScore);
  SetLabelText(*liveLabel2, liveScore);
}

void ScoreReadout::ShowBestScore(engine::GameObject& label) {
  SetLabelText(label, engine::PlayerPrefs::GetInt(BestScoreKey));
}

void ScoreReadout::SetLabelText(engine::GameObject& label, int value) {
  labelMesh = label.textMesh();
  labelMesh->text = FormatCount(value);
}

}  // namespace game
