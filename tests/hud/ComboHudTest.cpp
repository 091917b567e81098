/*
 * Drives the combo display through the static state it shares with the run: the flip count, the
 * meter, the redraw request and the landing grade. Tests write that state as the game would, step
 * some frames, and then read the renderers, label texts, bar width and trail. BuildHud must come
 * first, and one frame must pass before a test writes its own combo, because the display's first
 * frame clears what was there. The meter drains a little each frame, and the frame after it has
 * run out takes the whole combo down.
 */
#include "hud/ComboHud.h"

#include <cmath>
#include <string>
#include <vector>

#include "run/FlipCounter.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;
using game::ComboHud;
using game::FlipCounter;

constexpr float kFrame = 1.0f / 60.0f;

// What the flip counter writes for every flip it counts.
void Flip() {
  // Three writes belong together: the count goes up, the meter is refilled, and ComboShown set to
  // false asks the display to redraw at its next update.
  ++FlipCounter::FlipCombo;
  ComboHud::ComboMeter = 1.0f;
  ComboHud::ComboShown = false;
}

// What an obstacle or a crash writes: the combo is broken.
void BreakCombo() {
  // FlipCombo is left alone on purpose of the check: the display itself has to bring the count to
  // 0 once it finds the meter empty, as ExpectIdle verifies.
  ComboHud::ComboMeter = 0.0f;
  ComboHud::ComboShown = false;
}

float DrainPerSecond(int flips) {
  return 0.3f + 0.05f * static_cast<float>(flips);
}

// The combo display with its bar, five combo badges, backdrop, two labels, trail and three
// grade badges, each object's renderer starting as given.
class ComboHudTest : public testing_support::GameFixture {
 protected:
  // Wires each object twice, into the component's fields and into the fixture's own pointers, so
  // that the checks don't depend on what the component does with its fields. Passing true starts
  // everything visible, which lets a test see that the display hides it.
  void BuildHud(bool startShown = false) {
    Build([&](engine::Scene& scene) {
      auto& root = scene.Create("ComboDisplay");
      hud_ = &root.AddComponent<ComboHud>();
      bar_ = &scene.Create("MeterBar", &root);
      bar_->transform().SetLocalScale({0.5f, 0.2f, 1.0f});
      hud_->meterBar = bar_;
      for (int i = 0; i < 5; ++i) {
        comboBadges_.push_back(&Sprite(scene, root, "ComboBadge" + std::to_string(i), startShown));
        hud_->comboBadges.push_back(comboBadges_.back());
      }
      backdrop_ = &Sprite(scene, root, "ComboBackdrop", startShown);
      hud_->comboBackdrop = backdrop_;
      for (GameObject** label : {&label1_, &label2_}) {
        *label = &Sprite(scene, root, "ComboLabel", startShown);
        (*label)->AddComponent<engine::TextMesh>();
      }
      hud_->comboLabel1 = label1_;
      hud_->comboLabel2 = label2_;
      auto& trail = scene.Create("ComboTrail", &root);
      emitter_ = &trail.AddComponent<engine::ParticleEmitter>();
      emitter_->emit = startShown;
      hud_->comboEmitter = &trail;
      for (int i = 0; i < 3; ++i) {
        gradeBadges_.push_back(&Sprite(scene, root, "GradeBadge" + std::to_string(i), startShown));
        hud_->gradeBadges.push_back(gradeBadges_.back());
      }
    });
  }

  static GameObject& Sprite(engine::Scene& scene, GameObject& parent, const std::string& name,
                            bool shown) {
    auto& object = scene.Create(name, &parent);
    object.AddComponent<engine::Renderer>().enabled = shown;
    return object;
  }

  // Returns indices rather than a count, so a comparison with a single index fails both for the
  // wrong badge and for a second one left on.
  static std::vector<int> ShownEntries(const std::vector<GameObject*>& badges) {
    std::vector<int> shown;
    for (size_t i = 0; i < badges.size(); ++i) {
      if (badges[i]->renderer()->enabled) shown.push_back(static_cast<int>(i));
    }
    return shown;
  }
  std::vector<int> ShownComboBadges() const { return ShownEntries(comboBadges_); }
  std::vector<int> ShownGradeBadges() const { return ShownEntries(gradeBadges_); }

  // Backdrop and both labels go up and down together.
  void ExpectComboPanelShown(bool shown) const {
    EXPECT_EQ(backdrop_->renderer()->enabled, shown);
    EXPECT_EQ(label1_->renderer()->enabled, shown);
    EXPECT_EQ(label2_->renderer()->enabled, shown);
  }

  void ExpectLabelsRead(const std::string& text) const {
    EXPECT_EQ(label1_->textMesh()->text, text);
    EXPECT_EQ(label2_->textMesh()->text, text);
  }

  // Everything of the combo is down: count, meter, panel, badges and trail.
  void ExpectIdle() const {
    EXPECT_EQ(FlipCounter::FlipCombo, 0);
    EXPECT_EQ(ComboHud::ComboMeter, 0.0f);
    EXPECT_EQ(bar_->transform().localScale().x, 0.0f);
    ExpectComboPanelShown(false);
    EXPECT_TRUE(ShownComboBadges().empty());
    EXPECT_TRUE(ShownGradeBadges().empty());
    EXPECT_FALSE(emitter_->emit);
    ExpectLabelsRead("0");
  }

  float BarWidth() const { return bar_->transform().localScale().x; }

  // These pointers are null or empty until BuildHud fills them, so the helpers above may be called
  // only after it.
  ComboHud* hud_ = nullptr;
  GameObject* bar_ = nullptr;
  std::vector<GameObject*> comboBadges_;
  GameObject* backdrop_ = nullptr;
  GameObject* label1_ = nullptr;
  GameObject* label2_ = nullptr;
  engine::ParticleEmitter* emitter_ = nullptr;
  std::vector<GameObject*> gradeBadges_;
};

TEST_F(ComboHudTest, ANewRunClearsWhatThePreviousRunLeftInItsFirstFrame) {
  // Left in the middle of a combo, with a grade still waiting to be shown.
  FlipCounter::FlipCombo = 3;
  ComboHud::ComboMeter = 0.6f;
  ComboHud::ComboShown = true;
  ComboHud::LandingGrade = 2;
  BuildHud(/*startShown=*/true);
  Step(1);
  ExpectIdle();
  EXPECT_EQ(ComboHud::LandingGrade, 0);
  // True here means that no redraw is pending: the clearing has been carried out.
  EXPECT_TRUE(ComboHud::ComboShown);
  // Only x follows the meter; the height of 0.2 and the depth stay as they were built.
  EXPECT_EQ(bar_->transform().localScale(), glm::vec3(0.0f, 0.2f, 1.0f));
}

TEST_F(ComboHudTest, AFlipShowsTheComboUntilItsMeterRunsOutAfterOneOverTheDrainRate) {
  struct Case {
    int flips;
    float seconds;
  };
  const Case cases[] = {{1, 2.86f}, {2, 2.5f}, {4, 2.0f}};
  BuildHud();
  Step(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flips);
    // Starts one short, so that the single Flip brings the count to the case's number.
    FlipCounter::FlipCombo = c.flips - 1;
    Flip();
    Step(1);
    ExpectComboPanelShown(true);
    ExpectLabelsRead(std::to_string(c.flips));
    EXPECT_EQ(ShownComboBadges(), std::vector<int>{c.flips - 1});
    EXPECT_TRUE(emitter_->emit);
    // The update that shows the combo also drains it, so the bar is already one frame below full.
    EXPECT_NEAR(BarWidth(), 1.0f - kFrame * DrainPerSecond(c.flips), 1e-6f);

    // Starts at 1 because the step above has already drained the meter once. The limit of 1000 in
    // the loop ends the test if the combo never clears.
    int frames = 1;
    float lastWidth = BarWidth();
    while (FlipCounter::FlipCombo > 0 && frames < 1000) {
      lastWidth = BarWidth();
      EXPECT_EQ(ShownComboBadges(), std::vector<int>{c.flips - 1});
      Step(1);
      ++frames;
      EXPECT_EQ(BarWidth(), ComboHud::ComboMeter);
    }
    // The meter ran out in the frame before: the bar stood at or just below empty then.
    EXPECT_LE(lastWidth, 0.0f);
    // Clearing comes one update after the meter is empty, so four flips take about 120 frames to
    // drain and one more to clear. The margin covers that frame and rounding.
    EXPECT_NEAR(frames * kFrame, c.seconds, 2.5f * kFrame);
    ExpectIdle();
  }
}

TEST_F(ComboHudTest, EveryFlipRefillsTheMeterAndTheFifthAndLaterKeepTheLastBadge) {
  BuildHud();
  Step(1);
  for (int flips = 1; flips <= 7; ++flips) {
    SCOPED_TRACE(flips);
    Flip();
    Step(1);
    EXPECT_NEAR(ComboHud::ComboMeter, 1.0f - kFrame * DrainPerSecond(flips), 1e-6f);
    // Five badges serve any count: one flip shows index 0, five show index 4, and seven still show
    // index 4.
    EXPECT_EQ(ShownComboBadges(), std::vector<int>{std::min(flips, 5) - 1});
    ExpectComboPanelShown(true);
    ExpectLabelsRead(std::to_string(flips));
    Step(30);  // well within the meter's time, even for seven flips
    EXPECT_EQ(FlipCounter::FlipCombo, flips);
  }
}

TEST_F(ComboHudTest, ABrokenComboEndsAtTheNextUpdateHoweverManyFlipsItHeld) {
  BuildHud();
  Step(1);
  for (int flips : {1, 3, 6}) {
    SCOPED_TRACE(flips);
    // Several flips fall between two updates here, so the display sees only the final count and
    // one redraw request.
    for (int i = 0; i < flips; ++i) Flip();
    Step(1);
    ComboHud::LandingGrade = 2;
    Step(1);
    // The grade badge has to be up before the combo breaks, or finding none afterwards would prove
    // nothing.
    ASSERT_EQ(ShownGradeBadges(), std::vector<int>{1});
    BreakCombo();
    Step(1);
    ExpectIdle();
  }
}

TEST_F(ComboHudTest, ALandingGradeShowsUntilTheComboDisplayClearsAndALaterGradeReplacesIt) {
  BuildHud();
  Step(1);
  Flip();
  Step(1);
  ComboHud::LandingGrade = 1;
  Step(1);
  EXPECT_EQ(ShownGradeBadges(), std::vector<int>{0});
  // The display takes the grade and resets it to 0, so a grade is shown from one write and 0 means
  // that none is waiting.
  EXPECT_EQ(ComboHud::LandingGrade, 0);
  Step(60);
  EXPECT_EQ(ShownGradeBadges(), std::vector<int>{0});
  ComboHud::LandingGrade = 3;
  Step(1);
  EXPECT_EQ(ShownGradeBadges(), std::vector<int>{2});
  // Another flip redraws the combo badges but leaves the grade up.
  Flip();
  Step(1);
  EXPECT_EQ(ShownGradeBadges(), std::vector<int>{2});
  // The second flip refilled the meter, which at 0.4 a second lasts 2.5 seconds, so 3 seconds are
  // enough to clear it.
  StepSeconds(3.0f);
  ExpectIdle();
}

TEST_F(ComboHudTest, AClearingAskedForWhileTheMeterStillRunsWaitsUntilItRunsOut) {
  BuildHud();
  Step(1);
  Flip();
  Step(60);
  // The count was taken back while the meter runs on.
  FlipCounter::FlipCombo = 0;
  ComboHud::ComboShown = false;
  Step(1);
  ExpectComboPanelShown(true);
  EXPECT_EQ(ShownComboBadges(), std::vector<int>{0});
  EXPECT_TRUE(emitter_->emit);
  StepSeconds(2.0f);  // 0.65 of the meter left, at 0.3 a second without flips
  ExpectComboPanelShown(true);
  // About 0.045 of the meter is left after the 2 seconds, gone in 0.15 more; the rest of the
  // quarter second gives room for the clearing update.
  StepSeconds(0.25f);
  ExpectIdle();
}

TEST_F(ComboHudTest, LabelsShowTheCountInTheNumberPatternAlsoWhileHidden) {
  BuildHud();
  Step(1);
  FlipCounter::FlipCombo = 1234;
  ComboHud::ComboMeter = 1.0f;  // a combo runs, but no redraw was asked for
  ComboHud::ComboShown = true;
  Step(1);
  ExpectLabelsRead("1,234");
  ExpectComboPanelShown(false);
}

TEST_F(ComboHudTest, AMeterAboveFullIsClampedBeforeItRunsDown) {
  BuildHud();
  Step(1);
  FlipCounter::FlipCombo = 1;
  ComboHud::ComboMeter = 1.5f;
  Step(1);
  // Clamping comes before draining, so 1.5 ends just below 1. Drained first and clamped after, it
  // would stay at exactly 1.
  EXPECT_NEAR(ComboHud::ComboMeter, 1.0f - kFrame * DrainPerSecond(1), 1e-6f);
  EXPECT_EQ(BarWidth(), ComboHud::ComboMeter);
}

}  // namespace
