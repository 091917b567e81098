// SPDX-License-Identifier: MIT
// The run's own vehicle, as its builder makes it, answering the tilt keys: on flat ground a tap
// lifts it into a wheelie it comes back from and a held key rolls it over slowly; in the air
// its spin follows the key held and settles once the key is let go.
#include <cmath>
#include <string>

#include "hud/FuelStages.h"
#include "menus/UpgradeEffects.h"
#include "run/VehicleController.h"
#include "scenes/CourseSections.h"
#include "scenes/EffectsBuilder.h"
#include "scenes/VehicleBuilder.h"
#include "state/Names.h"
#include "tests/support/GameFixture.h"

namespace {

constexpr int kFramesASecond = 60;
// Fuel a second of driving burns from the first stage.
constexpr float kDrivingBurn = 0.4f;

// Degrees from upright, -180 to 180, positive when the nose is up.
float Pitch(const engine::GameObject& body) {
  const float z = body.transform().eulerAngles().z;
  return z > 180.0f ? z - 360.0f : z;
}

class VehicleHandlingTest : public testing_support::GameFixture {
 protected:
  // The vehicle on long flat ground at the course's height, under power up to a top speed,
  // driven until it holds it.
  void DriveOnFlatGround(float topSpeed) {
    Build([&](engine::Scene& scene) {
      engine::Physics::SetGravity({0.0f, -game::kGravity});
      auto& ground = scene.Create("Ground");
      engine::ChainCollider::Chain chain;
      chain.points = {{5000.0f, game::kCourseHeight}, {-50.0f, game::kCourseHeight}};
      ground.AddComponent<engine::ChainCollider>().chains = {chain};
      vehicle_ = game::BuildVehicle(scene, game::BuildEffectPool(scene));
    });
    game::UpgradeEffects::TopDriveSpeed = topSpeed;
    game::FuelStages::FuelLeft = true;
    vehicle_.controller->acceleration = 3.0f;
    StepSeconds(4.0f);
  }

  // The vehicle high in the air, moving forward, so that its tilt controls are read.
  void Fly() {
    Build([&](engine::Scene& scene) {
      engine::Physics::SetGravity({0.0f, -game::kGravity});
      vehicle_ = game::BuildVehicle(scene, game::BuildEffectPool(scene));
    });
    vehicle_.root->transform().SetPosition({0.0f, 100.0f, 0.0f});
    Step();
    body().SetVelocity({5.0f, 0.0f, 0.0f});
  }

  // Holds a key for some frames, then lets it go; the largest pitch from upright meanwhile and
  // over the frames after, by its size.
  float MostPitchOfATap(const char* key, int held, int after) {
    KeyDown(key);
    float most = 0.0f;
    for (int i = 0; i < held + after; ++i) {
      if (i == held) KeyUp(key);
      Step();
      const float pitch = Pitch(*vehicle_.root);
      if (std::abs(pitch) > std::abs(most)) most = pitch;
    }
    return most;
  }

  engine::Rigidbody& body() { return *vehicle_.root->rigidbody(); }
  float x() const { return vehicle_.root->transform().position().x; }

  game::Vehicle vehicle_{};
};

TEST_F(VehicleHandlingTest, ATapOfEitherKeyOnFlatGroundNeverTurnsTheBuggyPastUpright) {
  for (const float speed : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 7.5f}) {
    for (const char* key : {game::TiltPlusKey, game::TiltMinusKey}) {
      for (const int frames : {6, 12, 18}) {
        SCOPED_TRACE(testing::Message()
                     << "speed " << speed << ", " << key << " held for " << frames << " frames");
        DriveOnFlatGround(speed);
        EXPECT_LT(std::abs(MostPitchOfATap(key, frames, 4 * kFramesASecond)), 90.0f);
        EXPECT_LT(std::abs(Pitch(*vehicle_.root)), 5.0f) << "back on its wheels";
      }
    }
  }
}

// Held longer, the tilt back lifts the buggy into a wheelie that it drops back from when the
// key is let go, and that, held on, it rides on its tail; the forward key held on rolls it
// over and over. Neither pays: both go more slowly than the buggy drives, and the few landings
// of a roll-over that come down on the wheels after a flip win back less than a quarter of the
// fuel that driving for as long burns.
TEST_F(VehicleHandlingTest, AWheelieCanBeHeldAndDroppedAndARollOverIsSlow) {
  DriveOnFlatGround(7.5f);
  const float wheelie = MostPitchOfATap(game::TiltPlusKey, kFramesASecond * 2 / 3, 240);
  EXPECT_GT(wheelie, 30.0f);
  EXPECT_LT(wheelie, 90.0f);
  EXPECT_LT(std::abs(Pitch(*vehicle_.root)), 5.0f);
  const float start = x();
  Step(10 * kFramesASecond);
  const float driven = x() - start;

  DriveOnFlatGround(7.5f);
  float from = x();
  KeyDown(game::TiltPlusKey);
  Step(kFramesASecond);
  for (int frame = 0; frame < 9 * kFramesASecond; ++frame) {
    Step();
    ASSERT_GT(Pitch(*vehicle_.root), 30.0f) << "held, the wheelie holds";
    ASSERT_LT(Pitch(*vehicle_.root), 90.0f);
  }
  KeyUp(game::TiltPlusKey);
  EXPECT_LT(x() - from, driven * 0.95f);

  DriveOnFlatGround(7.5f);
  from = x();
  game::FuelStages::FirstStageFuel = 0.0f;
  EXPECT_GT(std::abs(MostPitchOfATap(game::TiltMinusKey, 10 * kFramesASecond, 0)), 170.0f);
  EXPECT_LT(x() - from, driven * 0.7f);
  EXPECT_LT(game::FuelStages::FirstStageFuel, kDrivingBurn * 10.0f / 4.0f);
}

TEST_F(VehicleHandlingTest, InTheAirTheSpinFollowsTheKeyAndSettlesOnceItIsLetGo) {
  for (const char* key : {game::TiltPlusKey, game::TiltMinusKey}) {
    SCOPED_TRACE(key);
    Fly();
    KeyDown(key);
    Step(2 * kFramesASecond);
    const float held = std::abs(body().angularVelocity());
    EXPECT_GT(held, 10.0f) << "a held key spins the buggy fast enough for two or three flips";
    KeyUp(key);
    Step(kFramesASecond / 2);
    EXPECT_LT(std::abs(body().angularVelocity()), held / 2);
  }
}

}  // namespace
