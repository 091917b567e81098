#include "app/BotPilot.h"

#include <gtest/gtest.h>

#include "run/VehicleController.h"
#include "scenes/Scenes.h"
#include "state/SceneNames.h"
#include "tests/support/FrameLengthFixture.h"

namespace {

using namespace game;

struct Throw {
  float seconds;  // in the air, over level ground
  int leastFlips;
  float mostLandingTilt;
};

// The bot at the keys of the real run scene, at the frame rates of players and soak runs: the
// vehicle, thrown up over the level start of the course, turns what flips the flight allows
// and meets the ground in line with it.
class BotPilotTest : public testing_support::FrameLengthFixture,
                     public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    RegisterScenes(scenes_);
    RestartWithFrameSeconds(1.0 / GetParam());
    ASSERT_TRUE(engineRef().LoadScene(RunScene));
    for (const auto& object : world().objects()) {
      if (!vehicle_) vehicle_ = object->GetComponent<VehicleController>();
    }
    ASSERT_NE(vehicle_, nullptr);
    Drive(1.0f);  // dropped onto the course and under way
  }

  // Drives for the given seconds and on until the vehicle is on the ground (within a second).
  void Drive(float seconds) {
    for (int i = 0; i < Frames(seconds + 1.0f); ++i) {
      if (i >= Frames(seconds) && !vehicle_->airborne) return;
      bot_.Act(world());
      engineRef().RunFrame();
    }
  }

  // From over the level start of the course, upright and without spin, up and forward.
  void ThrowFor(float seconds) {
    const float height = vehicle_->transform().position().y + 0.05f;
    vehicle_->transform().SetPosition({1.5f, height, 0.0f});
    vehicle_->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    engine::Rigidbody& body = *vehicle_->gameObject().rigidbody();
    const float rise = -engine::Physics::gravity().y * seconds / 2.0f;
    body.SetVelocity({2.5f, rise, 0.0f});
    body.SetAngularVelocity(0.0f);
  }

  // Frames with the bot at the keys until the vehicle is down again; false if it never is.
  bool FlyUntilLanded(float mostSeconds) {
    bool left = false;
    for (int i = 0; i < Frames(mostSeconds); ++i) {
      bot_.Act(world());
      engineRef().RunFrame();
      left = left || vehicle_->airborne;
      if (left && !vehicle_->airborne) return true;
    }
    return false;
  }

  int Frames(float seconds) const {
    return static_cast<int>(seconds * static_cast<float>(GetParam()));
  }

  BotPilot bot_;
  VehicleController* vehicle_ = nullptr;
};

TEST_P(BotPilotTest, AThrowEndsInFlipsAndAGradedLanding) {
  // A landing tilt under 0.12 earns the best grade, under 0.30 the second. A hop too short
  // for a flip lands at rest; a long flight lands still turning from its last flip, when a
  // frame more or less in the air can cost a grade.
  const Throw throws[] = {
      {0.6f, 0, 0.12f},
      {3.0f, 2, 0.30f},
  };
  for (const Throw& thrown : throws) {
    SCOPED_TRACE(thrown.seconds);
    const int flipsBefore = PlayCount("flip");
    ThrowFor(thrown.seconds);
    ASSERT_TRUE(FlyUntilLanded(thrown.seconds + 2.0f));
    EXPECT_GE(PlayCount("flip") - flipsBefore, thrown.leastFlips);
    EXPECT_LT(vehicle_->landingTilt, thrown.mostLandingTilt);
    Drive(1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BotPilotTest, ::testing::Values(30, 60, 144, 1000));

}  // namespace
