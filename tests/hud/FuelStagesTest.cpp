/*
 * Checks how fuel burns through three stages, which stage's acceleration the vehicle gets and how
 * the gauges follow. Fuel, thrust and the upgrade values are static and shared with the script, so
 * the tests set them directly and read them back after a Step. Capacities and thrust must be set
 * before BuildStages, whose first frame already fills the stages and burns some fuel.
 */
#include "hud/FuelStages.h"

#include <array>

#include "menus/UpgradeEffects.h"
#include "run/VehicleController.h"
#include "tests/support/GameFixture.h"

namespace {

using game::FuelStages;
using game::UpgradeEffects;

constexpr float kFrame = 1.0f / 60.0f;
// Accelerations told apart so that the test sees which stage the vehicle is given.
constexpr std::array<float, 3> kAccelerations = {3.0f, 2.0f, 1.0f};

std::array<float, 3> Fuels() {
  return {FuelStages::FirstStageFuel, FuelStages::SecondStageFuel, FuelStages::ThirdStageFuel};
}

void SetFuels(const std::array<float, 3>& fuel) {
  FuelStages::FirstStageFuel = fuel[0];
  FuelStages::SecondStageFuel = fuel[1];
  FuelStages::ThirdStageFuel = fuel[2];
}

class FuelStagesTest : public testing_support::GameFixture {
 protected:
  // All capacities are equal, so differences in burning time come from the stages' rates alone.
  FuelStagesTest() {
    UpgradeEffects::FirstStageCapacity = UpgradeEffects::SecondStageCapacity =
        UpgradeEffects::ThirdStageCapacity = 1.2f;
    UpgradeEffects::FirstStageAcceleration = kAccelerations[0];
    UpgradeEffects::SecondStageAcceleration = kAccelerations[1];
    UpgradeEffects::ThirdStageAcceleration = kAccelerations[2];
  }

  // The fuel script with its three gauges, and a vehicle script outside the scene that only
  // receives the acceleration; started.
  void BuildStages() {
    Build([&](engine::Scene& scene) {
      auto& hud = scene.Create("FuelHud");
      for (auto*& gauge : gauges_) {
        gauge = &scene.Create("Gauge", &hud);
        // The y scale of 0.3 differs from 1 so that a gauge update which overwrote more than x
        // would show.
        gauge->transform().SetLocalScale({1.0f, 0.3f, 1.0f});
      }
      stages_ = &hud.AddComponent<FuelStages>();
      stages_->firstStageGauge = gauges_[0];
      stages_->secondStageGauge = gauges_[1];
      stages_->thirdStageGauge = gauges_[2];
      stages_->vehicleController = &vehicle_;
    });
    // This one frame runs both the start and the first update, so the first stage is already one
    // frame's burn below full.
    Step(1);
  }

  game::VehicleController vehicle_;
  std::array<engine::GameObject*, 3> gauges_{};
  FuelStages* stages_ = nullptr;
};

TEST_F(FuelStagesTest, StartFillsEveryStageAndTheGaugesShowIt) {
  // Emptied first, so that full stages afterwards can only come from the start.
  SetFuels({0.0f, 0.0f, 0.0f});
  BuildStages();
  EXPECT_TRUE(FuelStages::FuelLeft);
  const std::array<float, 3> fuel = Fuels();
  // Without thrust the first stage burns 0.1 a second, leaving about 1.19833 after one frame. The
  // other two are compared exactly, as nothing may be taken from them yet.
  EXPECT_NEAR(fuel[0], 1.2f - 0.1f * kFrame, 1e-6f);
  EXPECT_EQ(fuel[1], 1.2f);
  EXPECT_EQ(fuel[2], 1.2f);
  EXPECT_EQ(vehicle_.acceleration, kAccelerations[0]);
  for (int stage = 0; stage < 3; ++stage) {
    SCOPED_TRACE(stage);
    EXPECT_EQ(gauges_[stage]->transform().localScale(), glm::vec3(fuel[stage], 0.3f, 1.0f));
  }
}

TEST_F(FuelStagesTest, StagesBurnOneAfterAnotherFastUnderThrustAndSlowlyOtherwise) {
  struct Case {
    const char* name;
    bool thrust;
    std::array<float, 3> seconds;
  };
  // Seconds each stage lasts from its full 1.2: under thrust the first burns 0.4 a second and is
  // gone in 3, without thrust 0.1 a second and gone in 12.
  const Case cases[] = {
      {"driving under power the whole time", true, {3.0f, 4.8f, 10.0f}},
      {"in the air the whole time", false, {12.0f, 20.0f, 30.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FuelStages::ThrustOn = c.thrust;
    BuildStages();
    std::array<int, 3> burningFrames = {1, 0, 0};  // the first stage burned in the start frame
    int frame = 0, thirdEmptyFrame = 0, outFrame = 0;
    // The longer case takes 62 seconds, or 3720 frames, so the limit only ends a run in which the
    // fuel never gives out.
    while (FuelStages::FuelLeft && frame < 10000) {
      const std::array<float, 3> before = Fuels();
      Step(1);
      ++frame;
      const std::array<float, 3> after = Fuels();
      int burning = 0;
      for (int stage = 0; stage < 3; ++stage) {
        // A stage that ended slightly below 0 and is later set to 0 rises, so it does not count as
        // burning.
        if (after[stage] < before[stage] && before[stage] > 0.0f) {
          ++burningFrames[stage];
          ++burning;
          EXPECT_EQ(vehicle_.acceleration, kAccelerations[stage]);
        }
      }
      EXPECT_LE(burning, 1);
      // Frames are counted from 1 here, which leaves 0 free to mean that the third stage has not
      // run out yet.
      if (!thirdEmptyFrame && after[2] <= 0.0f) thirdEmptyFrame = frame;
      if (!FuelStages::FuelLeft) outFrame = frame;
    }
    for (int stage = 0; stage < 3; ++stage) {
      EXPECT_NEAR(burningFrames[stage], c.seconds[stage] * 60.0f, 1.0f) << "stage " << stage;
    }
    // The update that empties the third stage still leaves FuelLeft true; the next one finds
    // nothing to burn and clears it.
    EXPECT_EQ(outFrame, thirdEmptyFrame + 1);
    EXPECT_EQ(Fuels(), (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
    // Out of fuel, the vehicle keeps the last stage's acceleration.
    EXPECT_EQ(vehicle_.acceleration, kAccelerations[2]);
  }
}

TEST_F(FuelStagesTest, FuelChangedFromOutsideIsTakenUpAtTheNextUpdate) {
  struct Case {
    const char* name;
    std::array<float, 3> before;
    bool fuelLeftBefore;
    std::array<float, 3> after;
    bool fuelLeftAfter;
    float acceleration;
  };
  // These are the rates without thrust, for one frame: about 0.00167 and 0.001.
  const float firstBurn = 0.1f * kFrame, secondBurn = 0.06f * kFrame;
  const float untouched = -1.0f;  // the vehicle's acceleration as it was before the update
  // In the last case the update that cuts the fuel back burns nothing: the first stage is expected
  // at 1.2, not 1.19833, and the tolerance of 1e-6 tells the two apart. The vehicle still gets the
  // first stage's acceleration.
  const Case cases[] = {
      {"a crash that empties every stage ends the fuel",
       {0.0f, 0.0f, 0.0f},
       true,
       {0.0f, 0.0f, 0.0f},
       false,
       untouched},
      {"a bonus to an empty first stage burns ahead of the others and revives the vehicle",
       {0.6f, 0.0f, 0.0f},
       false,
       {0.6f - firstBurn, 0.0f, 0.0f},
       true,
       kAccelerations[0]},
      {"a bonus to the first stage while the second burns takes over",
       {0.6f, 1.0f, 1.2f},
       true,
       {0.6f - firstBurn, 1.0f, 1.2f},
       true,
       kAccelerations[0]},
      {"a stage that went below 0 is set to 0 as the next takes over",
       {-0.001f, 1.0f, 1.2f},
       true,
       {0.0f, 1.0f - secondBurn, 1.2f},
       true,
       kAccelerations[1]},
      {"fuel beyond a stage's capacity is cut back",
       {2.0f, 5.0f, 3.0f},
       true,
       {1.2f, 1.2f, 1.2f},
       true,
       kAccelerations[0]},
  };
  BuildStages();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fuel, FuelLeft and acceleration are all set anew for each case, so one build serves them all
    // and no case depends on the one before.
    vehicle_.acceleration = untouched;
    SetFuels(c.before);
    FuelStages::FuelLeft = c.fuelLeftBefore;
    Step(1);
    const std::array<float, 3> fuel = Fuels();
    for (int stage = 0; stage < 3; ++stage) {
      EXPECT_NEAR(fuel[stage], c.after[stage], 1e-6f) << "stage " << stage;
      EXPECT_FLOAT_EQ(gauges_[stage]->transform().localScale().x, fuel[stage]);
    }
    EXPECT_EQ(FuelStages::FuelLeft, c.fuelLeftAfter);
    EXPECT_EQ(vehicle_.acceleration, c.acceleration);
  }
}

}  // namespace
