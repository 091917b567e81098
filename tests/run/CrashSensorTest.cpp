/*
 * Drives a small car into a wall, or hands colliders straight to the sensor, and checks what a
 * crash does to the run. BuildCar makes the scene and fills the fixture's pointers, so it has to
 * come before any use of them. Driving then puts nonzero values into the static run state, and
 * ExpectCrashed checks that the contact brought them back to zero. Because a crash clears that
 * state, a test calls Driving again before each contact it wants to judge.
 */
#include "hud/ComboHud.h"
#include "hud/FuelStages.h"
#include "run/CrashSensor.h"
#include "run/VehicleController.h"
#include "state/Names.h"
#include "state/PersistentKeys.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace engine;
using game::ComboHud;
using game::CrashSensor;
using game::FuelStages;
using game::VehicleController;
using testing_support::GameFixture;

constexpr int kCrashBurst = 4;

// A car body carrying the crash sensor's trigger at its front, with its burst and sound, and
// a tall obstacle wall ahead of it.
class CrashSensorTest : public GameFixture {
 protected:
  void BuildCar(glm::vec3 velocity, bool gravity) {
    Build([&](Scene& scene) {
      car_ = &scene.Create("Car");
      auto& body = car_->AddComponent<Rigidbody>();
      body.useGravity = gravity;
      body.SetVelocity(velocity);
      // A solid chassis behind the sensor gives the body its mass.
      auto& chassis = car_->AddComponent<BoxCollider>();
      // The chassis spans 0.4 to 0.2 behind the car's origin, while the trigger reaches 0.35 ahead
      // of it. The wall's near face is at x = 1.9, so the sensor meets it with the car at 1.55 and
      // the chassis still 0.55 short. The stop therefore has to come from the sensor and not from
      // a solid collision.
      chassis.center = {-0.3f, 0.0f, 0.0f};
      chassis.size = {0.2f, 0.2f, 1.0f};
      auto& sensorObject = scene.Create("CrashSensor", car_);
      sensorObject.transform().SetLocalPosition({0.3f, 0.0f, 0.0f});
      auto& trigger = sensorObject.AddComponent<BoxCollider>();
      trigger.size = {0.1f, 0.2f, 1.0f};
      trigger.isTrigger = true;
      burst_ = &sensorObject.AddComponent<ParticleEmitter>();
      burst_->emit = false;
      // Equal bounds make the burst size exact, and with emit off the count rises only when
      // something asks for a burst.
      burst_->minEmission = burst_->maxEmission = kCrashBurst;
      burst_->minEnergy = burst_->maxEnergy = 100.0f;
      sensor_ = &sensorObject.AddComponent<CrashSensor>();
      sensor_->vehicle = car_;
      sensor_->crashSound = LoadAudioClip("crash");

      // The wall spans y from -10 to 10, so a car that falls on its way still meets it. The other
      // two objects stand far above the car's path and are reached only by direct calls.
      wall_ = &Tagged(scene, game::ObstacleTag, {2.0f, 0.0f});
      target_ = &Tagged(scene, game::TargetTag, {0.0f, 50.0f});
      plain_ = &Tagged(scene, "", {0.0f, 60.0f});
    });
  }

  static GameObject& Tagged(Scene& scene, const char* tag, glm::vec2 at) {
    auto& object = scene.Create("Wall");
    object.SetTag(tag);
    object.transform().SetPosition({at, 0.0f});
    object.AddComponent<BoxCollider>().size = {0.2f, 20.0f, 1.0f};
    return object;
  }

  // A run with fuel, drive and a combo going.
  static void Driving() {
    FuelStages::FirstStageFuel = 0.3f;
    FuelStages::SecondStageFuel = 1.2f;
    FuelStages::ThirdStageFuel = 1.2f;
    VehicleController::DriveSpeed = 6.0f;
    VehicleController::TiltInput = -0.5f;
    ComboHud::ComboMeter = 0.9f;
    ComboHud::ComboShown = true;
  }

  static void ExpectCrashed() {
    EXPECT_EQ(FuelStages::FirstStageFuel, 0.0f);
    EXPECT_EQ(FuelStages::SecondStageFuel, 0.0f);
    EXPECT_EQ(FuelStages::ThirdStageFuel, 0.0f);
    EXPECT_EQ(VehicleController::DriveSpeed, 0.0f);
    EXPECT_EQ(VehicleController::TiltInput, 0.0f);
    EXPECT_EQ(ComboHud::ComboMeter, 0.0f);
    EXPECT_FALSE(ComboHud::ComboShown);
  }

  GameObject* car_ = nullptr;
  GameObject* wall_ = nullptr;
  GameObject* target_ = nullptr;
  GameObject* plain_ = nullptr;
  CrashSensor* sensor_ = nullptr;
  ParticleEmitter* burst_ = nullptr;
};

TEST_F(CrashSensorTest, ACrashInTheAirEndsTheDriveAndStopsOnlyTheHorizontalMotion) {
  PlayerPrefs::TrySetInt(game::SoundEffectsKey, 1);
  BuildCar({4.0f, 0.0f, 0.0f}, true);
  Driving();
  // Stops in the frame that plays the sound, so the checks below see the state right after the
  // crash; the 120 frames only bound the wait.
  for (int frame = 0; frame < 120 && PlayCount("crash") == 0; ++frame) Step();
  ASSERT_EQ(PlayCount("crash"), 1);

  ExpectCrashed();
  EXPECT_EQ(burst_->particleCount(), kCrashBurst);
  const auto& sound = backend_.sounds()[0];
  EXPECT_EQ(sound.volume, 1.0f);
  const glm::vec3 crashPoint = sound.position;

  const glm::vec3 velocity = car_->rigidbody()->velocity();
  // Exactly zero along x, while the fall gathered on the way has to survive the crash.
  EXPECT_EQ(velocity.x, 0.0f);
  EXPECT_LT(velocity.y, 0.0f);
  Step(10);
  // The sound came from the sensor where the step met the wall. The body stopped there along
  // x, and its drawn pose, which trails the steps, has caught up with it since.
  EXPECT_NEAR(sensor_->transform().position().x, crashPoint.x, 1e-4f);
  // The sensor sits 0.3 ahead of the car's origin, so the car rests that much short of the crash
  // point.
  EXPECT_FLOAT_EQ(car_->transform().position().x, crashPoint.x - 0.3f);
  EXPECT_LT(car_->rigidbody()->velocity().y, velocity.y);  // it goes on falling
  EXPECT_LT(car_->transform().position().y, crashPoint.y);
}

TEST_F(CrashSensorTest, EveryFurtherObstacleRepeatsTheWholeCrash) {
  BuildCar({0.0f, 0.0f, 0.0f}, false);
  Step(2);
  // The handler is called directly, with no exit from the wall in between, so a sensor that
  // reacted only once would fail the second round. Sounds must total 1 and then 2, particles 4 and
  // then 8.
  for (int crash = 1; crash <= 2; ++crash) {
    Driving();
    // The upward 1.5 shows that a crash leaves vertical motion alone in either direction; the
    // first test covers falling.
    car_->rigidbody()->SetVelocity({4.0f, 1.5f, 0.0f});
    sensor_->OnTriggerEnter(*wall_->collider());
    ExpectCrashed();
    EXPECT_EQ(car_->rigidbody()->velocity(), glm::vec3(0.0f, 1.5f, 0.0f));
    EXPECT_EQ(PlayCount("crash"), crash);
    EXPECT_EQ(backend_.sounds().back().volume, 0.0f);  // sound effects never switched on
    EXPECT_EQ(burst_->particleCount(), crash * kCrashBurst);
  }
}

TEST_F(CrashSensorTest, ObjectsWithoutTheObstacleTagChangeNothing) {
  BuildCar({0.0f, 0.0f, 0.0f}, false);
  Step(2);
  car_->rigidbody()->SetVelocity({4.0f, 1.5f, 0.0f});
  Driving();
  // One object has a different known tag and the other an empty one, so neither may pass for an
  // obstacle.
  for (GameObject* object : {target_, plain_}) sensor_->OnTriggerEnter(*object->collider());
  EXPECT_EQ(FuelStages::FirstStageFuel, 0.3f);
  EXPECT_EQ(VehicleController::DriveSpeed, 6.0f);
  EXPECT_EQ(VehicleController::TiltInput, -0.5f);
  EXPECT_EQ(ComboHud::ComboMeter, 0.9f);
  EXPECT_EQ(car_->rigidbody()->velocity(), glm::vec3(4.0f, 1.5f, 0.0f));
  EXPECT_EQ(PlayCount("crash"), 0);
  EXPECT_EQ(burst_->particleCount(), 0);
}

}  // namespace
