/*
 * Checks that building a scene with UpgradeEffects puts seven static tuning values in place early
 * enough for other objects to copy them in Start, and that it shows the four part objects. One
 * table pairs each static with its expected value and serves both the reader component and the
 * checks. BuildUpgrades creates the scene, and the first step afterwards runs the starts.
 */
#include <vector>

#include "menus/UpgradeEffects.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace engine;
using game::UpgradeEffects;
using testing_support::GameFixture;

struct TuningValue {
  const char* name;
  // Points at the static itself, so each read gives the value of that moment, not one copied when
  // the table was set up.
  const float* value;
  float expected;
};

const TuningValue kTuning[] = {
    {"ThirdStageAcceleration", &UpgradeEffects::ThirdStageAcceleration, 1.8f},
    {"SecondStageAcceleration", &UpgradeEffects::SecondStageAcceleration, 1.8f},
    {"FirstStageAcceleration", &UpgradeEffects::FirstStageAcceleration, 3.0f},
    {"TopDriveSpeed", &UpgradeEffects::TopDriveSpeed, 7.5f},
    {"ThirdStageCapacity", &UpgradeEffects::ThirdStageCapacity, 1.2f},
    {"SecondStageCapacity", &UpgradeEffects::SecondStageCapacity, 1.2f},
    {"FirstStageCapacity", &UpgradeEffects::FirstStageCapacity, 1.2f},
};

// Copies the tuning values in its Start, as the fuel stages copy the capacities.
class TuningReader : public Behaviour {
 public:
  std::string_view TypeName() const override { return "TuningReader"; }
  // Records the values in table order, so seen[i] belongs to kTuning[i].
  void Start() override {
    for (const TuningValue& tuning : kTuning) seen.push_back(*tuning.value);
  }
  std::vector<float> seen;
};

class UpgradeEffectsTest : public GameFixture {
 protected:
  // A reader built before the upgrade effects, and four part objects stored hidden.
  void BuildUpgrades() {
    Build([this](Scene& scene) {
      // Created ahead of the effects, so values set as late as the effects' own Start could miss
      // this reader.
      reader_ = &scene.Create("Reader").AddComponent<TuningReader>();
      auto& effects = scene.Create("Upgrades").AddComponent<UpgradeEffects>();
      for (auto* part : {&effects.topSpeedPart, &effects.thirdStagePart, &effects.secondStagePart,
                         &effects.firstStagePart}) {
        auto& object = scene.Create("Part");
        // Hidden first, so that a renderer found enabled later must have been switched on.
        object.AddComponent<Renderer>().enabled = false;
        *part = &object;
        parts_.push_back(&object);
      }
    });
  }

  static void ExpectTuning() {
    for (const TuningValue& tuning : kTuning)
      EXPECT_EQ(*tuning.value, tuning.expected) << tuning.name;
  }

  TuningReader* reader_ = nullptr;
  std::vector<GameObject*> parts_;
};

TEST_F(UpgradeEffectsTest, TheTuningIsInPlaceBeforeAnyStartAndEveryPartShows) {
  BuildUpgrades();
  Step();
  ExpectTuning();
  // Guards the indexing below, and fails if Start ran twice or not at all.
  ASSERT_EQ(reader_->seen.size(), std::size(kTuning));
  for (size_t i = 0; i < std::size(kTuning); ++i) {
    EXPECT_EQ(reader_->seen[i], kTuning[i].expected) << kTuning[i].name;
  }
  for (GameObject* part : parts_) EXPECT_TRUE(part->renderer()->enabled);
}

TEST_F(UpgradeEffectsTest, TheTuningOutlivesTheLoadOfAnotherScene) {
  BuildUpgrades();
  Step();
  // The values are statics and belong to no scene, so replacing the scene that set them must leave
  // them as they are.
  Build([](Scene& scene) { scene.Create("Elsewhere"); }, "Elsewhere");
  Step(10);
  ExpectTuning();
}

}  // namespace
