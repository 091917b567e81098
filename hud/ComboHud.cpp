#include "hud/ComboHud.h"

#include <algorithm>

#include "hud/CountFormat.h"
#include "run/FlipCounter.h"

namespace game {

namespace {

constexpr int kComboBadgeCount = 5;
constexpr int kGradeBadgeCount = 3;
// Meter used per second: a longer combo runs down faster, so each flip buys less time.
constexpr float kBaseDrain = 0.3f;
constexpr float kDrainPerFlip = 0.05f;

void SetShown(engine::GameObject& object, bool shown) {
  object.renderer()->enabled = shown;
}

}  // namespace

void ComboHud::Start() {
  ComboMeter = 0.0f;
  SetTrail(false);
  LandingGrade = 0;
}

void ComboHud::Update() {
  ComboMeter = std::min(ComboMeter, 1.0f);
  RunDownOrEnd();
  ShowMeterOnBar();
  if (!ComboShown) RedrawCombo();
  ShowLandingGrade();
  ShowCountOnLabels();
}

void ComboHud::RunDownOrEnd() {
  if (ComboMeter > 0.0f) {
    RunDown();
  } else {
    EndCombo();
  }
}

void ComboHud::RunDown() {
  ComboMeter -= engine::Time::deltaTime() * (kBaseDrain + kDrainPerFlip * FlipCounter::FlipCombo);
  comboEnded = false;
  SetTrail(true);
}

// Runs every frame without a combo; the display is asked to clear only once per combo.
void ComboHud::EndCombo() {
  ComboMeter = 0.0f;
  FlipCounter::FlipCombo = 0;
  if (!comboEnded) {
    ComboShown = false;
    comboEnded = true;
  }
  SetTrail(false);
}

// In the frame the meter runs out the bar may stand slightly below zero; it reads 0 a frame later.
void ComboHud::ShowMeterOnBar() {
  glm::vec3 scale = meterBar->transform().localScale();
  scale.x = ComboMeter;
  meterBar->transform().SetLocalScale(scale);
}

// A redraw asked for while the meter still runs without flips waits until the meter is used up.
void ComboHud::RedrawCombo() {
  if (FlipCounter::FlipCombo > 0) {
    ShowCombo();
  } else if (ComboMeter == 0.0f) {
    ClearCombo();
  }
}

void ComboHud::ShowCombo() {
  HideComboBadges();
  if (!comboBackdrop->renderer()->enabled) SetBackdropAndLabelsShown(true);
  const int badge = std::min(FlipCounter::FlipCombo, kComboBadgeCount) - 1;
  SetShown(*comboBadges.at(badge), true);
  ComboShown = true;
}

// Clearing the combo also takes down the grade of the landing that ended it.
void ComboHud::ClearCombo() {
  if (comboBackdrop->renderer()->enabled) SetBackdropAndLabelsShown(false);
  HideComboBadges();
  HideGradeBadges();
  ComboShown = true;
}

// The grade badge stays up until the combo display is cleared; a later grade replaces it.
void ComboHud::ShowLandingGrade() {
  if (LandingGrade <= 0) return;
  HideGradeBadges();
  SetShown(*gradeBadges.at(LandingGrade - 1), true);
  LandingGrade = 0;
}

// Written every frame, also while the labels are hidden, so they are right when shown.
void ComboHud::ShowCountOnLabels() {
  comboLabel1->textMesh()->text = FormatCount(FlipCounter::FlipCombo);
  comboLabel2->textMesh()->text = FormatCount(FlipCounter::FlipCombo);
}

void ComboHud::SetTrail(bool on) {
  comboEmitter->particleEmitter()->emit = on;
}

void ComboHud::HideComboBadges() {
  for (int i = 0; i < kComboBadgeCount; ++i) SetShown(*comboBadges.at(i), false);
}

void ComboHud::HideGradeBadges() {
  for (int i = 0; i < kGradeBadgeCount; ++i) SetShown(*gradeBadges.at(i), false);
}

void ComboHud::SetBackdropAndLabelsShown(bool shown) {
  SetShown(*comboBackdrop, shown);
  SetShown(*comboLabel1, shown);
  SetShown(*comboLabel2, shown);
}

}  // namespace game
