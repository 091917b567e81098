/*
 * Checks the score shown during a run. Each test builds a readout that tracks a vehicle, steps
 * frames and reads the texts of two label pairs: the live score follows the vehicle from frame to
 * frame, while the best score is read from the preferences once at the start. A stored best must
 * therefore be written before the readout's first frame.
 */
#include "hud/ScoreReadout.h"

#include <string>

#include "state/PersistentKeys.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;
using game::ScoreReadout;

// The readout with its four labels and a vehicle that is the child of a moved parent, so that
// only its world position gives the score.
class ScoreReadoutTest : public testing_support::GameFixture {
 protected:
  void BuildReadout() {
    Build([&](engine::Scene& scene) {
      auto& course = scene.Create("Course");
      // With the parent at x 10, a vehicle at world x 0 has the local x -10, so a score taken from
      // the local position would come out as -90.
      course.transform().SetPosition({10.0f, 0.0f, 0.0f});
      vehicle_ = &scene.Create("Vehicle", &course);
      auto& hud = scene.Create("ScoreHud");
      readout_ = &hud.AddComponent<ScoreReadout>();
      readout_->trackedObject = vehicle_;
      readout_->liveLabel1 = live_[0] = &Label(scene, hud, "LiveScore");
      readout_->liveLabel2 = live_[1] = &Label(scene, hud, "LiveScoreShadow");
      readout_->bestLabel1 = best_[0] = &Label(scene, hud, "BestScore");
      readout_->bestLabel2 = best_[1] = &Label(scene, hud, "BestScoreShadow");
    });
  }

  static GameObject& Label(engine::Scene& scene, GameObject& parent, const char* name) {
    auto& label = scene.Create(name, &parent);
    label.AddComponent<engine::Renderer>();
    label.AddComponent<engine::TextMesh>();
    return label;
  }

  void ExpectBoth(GameObject* const (&labels)[2], const std::string& text) const {
    EXPECT_EQ(labels[0]->textMesh()->text, text);
    EXPECT_EQ(labels[1]->textMesh()->text, text);
  }

  void PlaceVehicleAtWorldX(float x) { vehicle_->transform().SetPosition({x, 1.0f, 0.0f}); }

  ScoreReadout* readout_ = nullptr;
  GameObject* vehicle_ = nullptr;
  GameObject* live_[2] = {};
  GameObject* best_[2] = {};
};

TEST_F(ScoreReadoutTest, LiveLabelsShowNineTimesTheWorldXTruncatedTowardZero) {
  struct Case {
    float x;
    int score;
    const char* text;
  };
  // Each product is cut, not rounded, and the cut goes toward zero: 9 times -0.5 is -4.5 and gives
  // -4, where rounding down would give -5.
  const Case cases[] = {
      {10.2f, 91, "91"},  // 91.8
      {-0.5f, -4, "-4"},  // -4.5
      {-0.1f, 0, "0"},    // -0.9
      {0.0f, 0, "0"},    {1500.0f, 13500, "13,500"}, {-200.0f, -1800, "-1,800"},
  };
  BuildReadout();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    PlaceVehicleAtWorldX(c.x);
    Step(1);
    EXPECT_EQ(readout_->liveScore, c.score);
    ExpectBoth(live_, c.text);
  }
}

TEST_F(ScoreReadoutTest, BestLabelsShowTheBestScoreStoredAtStart) {
  BuildReadout();
  Step(1);
  ExpectBoth(best_, "0");  // never stored

  engine::PlayerPrefs::TrySetInt(game::BestScoreKey, 12345);
  BuildReadout();
  Step(1);
  ExpectBoth(best_, "12,345");
}

TEST_F(ScoreReadoutTest, BestLabelsKeepTheirValueWhenANewBestIsStoredDuringTheRun) {
  engine::PlayerPrefs::TrySetInt(game::BestScoreKey, 500);
  BuildReadout();
  Step(1);
  // Written after the start, so the best labels must not take it up, although the live score of 9
  // times 1000 reaches the same 9000.
  engine::PlayerPrefs::TrySetInt(game::BestScoreKey, 9000);
  PlaceVehicleAtWorldX(1000.0f);
  Step(10);
  ExpectBoth(best_, "500");
  ExpectBoth(live_, "9,000");
}

}  // namespace
