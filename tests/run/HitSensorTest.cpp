/*
 * Drives a car's hit sensor into tagged objects, or calls its handler directly, and checks the
 * effects, sounds, fuel and drive state that follow. BuildCar makes the car, the emitters, the
 * effect pool and the sounds, and then lets the test add its own course to the same scene. Tests
 * that drive step the game until the contact has happened; those built on HitSensorCallTest keep
 * the car still and pass colliders in by hand. The run's values are static, so tests set the ones
 * they compare before the contact.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "hud/ComboHud.h"
#include "hud/EffectPool.h"
#include "hud/FuelStages.h"
#include "run/FlipCounter.h"
#include "run/HitSensor.h"
#include "run/VehicleController.h"
#include "state/Names.h"
#include "state/PersistentKeys.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace engine;
using game::ComboHud;
using game::FlipCounter;
using game::FuelStages;
using game::HitSensor;
using game::VehicleController;
using testing_support::GameFixture;

// The two burst sizes differ, so a count also tells which emitter fired and how often.
constexpr int kImpactBurst = 5;
constexpr int kHitBurst = 3;
constexpr int kEffects = 10;

// Particles that live long enough to be counted after a pass.
ParticleEmitter& BurstEmitter(GameObject& object, int burst) {
  auto& emitter = object.AddComponent<ParticleEmitter>();
  // With emit off and equal bounds, the particle count is the number of bursts times the burst
  // size.
  emitter.emit = false;
  emitter.minEmission = emitter.maxEmission = static_cast<float>(burst);
  emitter.minEnergy = emitter.maxEnergy = 100.0f;
  return emitter;
}

// A clip with a name and no content, enough for an animation to be started by name.
std::shared_ptr<AnimationClip> Clip(const char* name) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  return clip;
}

// A car body carrying the hit sensor's trigger at its front, the two emitters, an effect pool
// of ten and eight hit sounds (only the first six may play). Course objects come per test.
class HitSensorTest : public GameFixture {
 protected:
  using Course = std::function<void(Scene&)>;

  void BuildCar(glm::vec3 velocity, const Course& course = nullptr) {
    Build([&](Scene& scene) {
      car_ = &scene.Create("Car");
      auto& body = car_->AddComponent<Rigidbody>();
      // Without gravity the car keeps to y = 0 and reaches the course objects at a known height.
      body.useGravity = false;
      body.SetVelocity(velocity);
      auto& sensorObject = scene.Create("HitSensor", car_);
      // The trigger's front edge lies 0.35 ahead of the car. A target at x = 2 has its near face
      // at 1.95, so they touch with the car at 1.6 and the sensor at 1.9.
      sensorObject.transform().SetLocalPosition({0.3f, 0.0f, 0.0f});
      auto& trigger = sensorObject.AddComponent<BoxCollider>();
      trigger.size = {0.1f, 0.2f, 1.0f};
      trigger.isTrigger = true;
      sensor_ = &sensorObject.AddComponent<HitSensor>();

      auto& impact = scene.Create("ImpactParticles");
      impact_ = &BurstEmitter(impact, kImpactBurst);
      auto& hit = scene.Create("HitEmitter");
      // A starting rotation with a y turn and a z angle, so the test can see that a hit keeps x
      // and y.
      hit.transform().SetEulerAngles({0.0f, 180.0f, 45.0f});
      hitEmitter_ = &BurstEmitter(hit, kHitBurst);
      auto& pool = scene.Create("EffectPool");
      auto& effects = pool.AddComponent<game::EffectPool>();
      for (int i = 0; i < kEffects; ++i) {
        auto& effect = scene.Create("Effect" + std::to_string(i));
        // Parked well below the course, so an effect found at a target's position must have been
        // moved there by a hit.
        effect.transform().SetPosition({0.0f, -50.0f, 0.0f});
        auto& animation = effect.AddComponent<Animation>();
        for (const char* name :
             {game::EffectAnimationA, game::EffectAnimationB, game::EffectAnimationC}) {
          animation.AddClip(Clip(name));
        }
        // Both lists keep the same order, so effects_[i] is the pool's entry i.
        effects.effects.push_back(&effect);
        effects_.push_back(&effect);
      }

      sensor_->impactParticles = &impact;
      sensor_->hitEmitter = &hit;
      sensor_->effectPoolObject = &pool;
      // Two more sounds than may play, so that a pick beyond the sixth would show up.
      for (int i = 0; i < 8; ++i) sensor_->hitSounds.push_back(LoadAudioClip(SoundName(i)));
      // Runs last, inside the same build, so course objects belong to the scene from its start.
      if (course) course(scene);
    });
  }

  static std::string SoundName(int i) { return "hit" + std::to_string(i); }

  static GameObject& Tagged(Scene& scene, const char* tag, glm::vec2 at, bool trigger) {
    auto& object = scene.Create(tag);
    object.SetTag(tag);
    object.transform().SetPosition({at, 0.0f});
    auto& box = object.AddComponent<BoxCollider>();
    // Low enough for two of them to fit one above the other within the sensor's height of 0.2.
    box.size = {0.1f, 0.06f, 1.0f};
    box.isTrigger = trigger;
    return object;
  }

  // The run's live state mid-combo, to see what a contact changes.
  static void MidCombo() {
    // Leaves FlipCombo alone; a test that depends on the count sets it itself.
    VehicleController::DriveSpeed = 7.5f;
    VehicleController::TiltInput = 0.6f;
    ComboHud::ComboMeter = 0.8f;
    ComboHud::ComboShown = true;
    FuelStages::SecondStageFuel = 0.5f;
  }

  // Counts the backend's sounds whatever their clip, so an unexpected sound would show as well.
  int HitSounds() const { return static_cast<int>(backend_.sounds().size()); }

  GameObject* car_ = nullptr;
  HitSensor* sensor_ = nullptr;
  ParticleEmitter* impact_ = nullptr;
  ParticleEmitter* hitEmitter_ = nullptr;
  std::vector<GameObject*> effects_;
};

TEST_F(HitSensorTest, ATargetDrivenIntoIsKnockedOutWithAnEffectABurstAndASound) {
  PlayerPrefs::TrySetInt(game::SoundEffectsKey, 1);
  GameObject* target = nullptr;
  BuildCar({3.0f, 0.0f, 0.0f}, [&](Scene& scene) {
    target = &Tagged(scene, game::TargetTag, {2.0f, 0.0f}, true);
  });
  MidCombo();
  FlipCounter::FlipCombo = 0;
  Step(90);

  EXPECT_FALSE(target->active());
  // The first effect taken from the pool is entry 1, not entry 0; the test with two targets relies
  // on entries 1 and 2.
  EXPECT_EQ(effects_[1]->transform().position(), glm::vec3(2.0f, 0.0f, 0.0f));
  EXPECT_TRUE(effects_[1]->animation()->isPlaying());
  EXPECT_EQ(hitEmitter_->particleCount(), kHitBurst);
  const glm::vec3 turned = hitEmitter_->transform().eulerAngles();
  // The hit gives the emitter a z angle in whole degrees, compared exactly, while x and y only
  // have to stay close to their starting values.
  EXPECT_EQ(turned.z, std::round(turned.z));
  EXPECT_NEAR(turned.y, 180.0f, 1e-3f);
  EXPECT_NEAR(turned.x, 0.0f, 1e-3f);

  ASSERT_EQ(HitSounds(), 1);
  const auto& sound = backend_.sounds()[0];
  EXPECT_EQ(sound.clip, SoundName(sensor_->soundIndex));
  EXPECT_EQ(sound.volume, 1.0f);
  EXPECT_NEAR(sound.position.x, 1.9f, 0.1f);  // the sensor's x as it met the target

  // No combo: no fuel; and a target changes nothing of the vehicle or the combo.
  EXPECT_EQ(FuelStages::SecondStageFuel, 0.5f);
  EXPECT_EQ(VehicleController::DriveSpeed, 7.5f);
  EXPECT_EQ(VehicleController::TiltInput, 0.6f);
  EXPECT_EQ(ComboHud::ComboMeter, 0.8f);
  EXPECT_TRUE(ComboHud::ComboShown);
  EXPECT_EQ(impact_->particleCount(), 0);
}

TEST_F(HitSensorTest, ATargetIsHitOnceUntilItsSectionSwitchesItBackOn) {
  GameObject* target = nullptr;
  BuildCar({3.0f, 0.0f, 0.0f}, [&](Scene& scene) {
    target = &Tagged(scene, game::TargetTag, {2.0f, 0.0f}, true);
  });
  Step(90);
  // Only the position is put back, so the car drives the same stretch again. The target is still
  // switched off and must not sound a second time.
  car_->transform().SetPosition({0.0f, 0.0f, 0.0f});
  Step(90);
  EXPECT_EQ(HitSounds(), 1);

  target->SetActiveRecursively(true);
  car_->transform().SetPosition({0.0f, 0.0f, 0.0f});
  Step(90);
  EXPECT_EQ(HitSounds(), 2);
  EXPECT_FALSE(target->active());
}

TEST_F(HitSensorTest, TargetsEnteringInOneStepAreEachHandledInFull) {
  std::vector<GameObject*> targets;
  BuildCar({3.0f, 0.0f, 0.0f}, [&](Scene& scene) {
    // The boxes span 0.03 to 0.09 above and below the axis, and the sensor covers -0.1 to 0.1.
    // With the same x, both are entered in one step.
    targets.push_back(&Tagged(scene, game::TargetTag, {2.0f, 0.06f}, true));
    targets.push_back(&Tagged(scene, game::TargetTag, {2.0f, -0.06f}, true));
  });
  Step(90);

  EXPECT_FALSE(targets[0]->active());
  EXPECT_FALSE(targets[1]->active());
  ASSERT_EQ(HitSounds(), 2);
  EXPECT_EQ(backend_.sounds()[0].frame, backend_.sounds()[1].frame);
  EXPECT_EQ(hitEmitter_->particleCount(), 2 * kHitBurst);
  // Compared as a set, so the order in which the two contacts are reported does not matter.
  const std::set<float> effectHeights = {effects_[1]->transform().position().y,
                                         effects_[2]->transform().position().y};
  EXPECT_EQ(effectHeights, (std::set<float>{0.06f, -0.06f}));
}

TEST_F(HitSensorTest, AnObstacleSlowsTheDriveToAQuarterAndBreaksTheCombo) {
  GameObject* obstacle = nullptr;
  BuildCar({3.0f, 0.0f, 0.0f}, [&](Scene& scene) {
    // A solid box this time: the sensor is itself a trigger, so the contact is still reported. The
    // car has no solid collider here that could stop it.
    obstacle = &Tagged(scene, game::ObstacleTag, {2.0f, 0.0f}, false);
  });
  MidCombo();
  FlipCounter::FlipCombo = 4;
  Step(90);

  // A quarter of 7.5 is 1.875, a value that a float holds exactly.
  EXPECT_EQ(VehicleController::DriveSpeed, 1.875f);
  EXPECT_EQ(VehicleController::TiltInput, 0.0f);
  EXPECT_EQ(ComboHud::ComboMeter, 0.0f);
  EXPECT_FALSE(ComboHud::ComboShown);
  EXPECT_EQ(impact_->particleCount(), kImpactBurst);
  // The combo display ends the count; the fuel and the obstacle stay as they were.
  EXPECT_EQ(FlipCounter::FlipCombo, 4);
  EXPECT_EQ(FuelStages::SecondStageFuel, 0.5f);
  EXPECT_TRUE(obstacle->active());
  EXPECT_EQ(HitSounds(), 0);
  EXPECT_EQ(hitEmitter_->particleCount(), 0);

  // A second contact takes a quarter of what is left, 1.875 / 4 = 0.46875, and adds another burst,
  // even though the obstacle is the same one.
  sensor_->OnTriggerEnter(*obstacle->collider());
  EXPECT_FLOAT_EQ(VehicleController::DriveSpeed, 0.46875f);
  EXPECT_EQ(impact_->particleCount(), 2 * kImpactBurst);
}

// The direct calls below use course objects far from the car, which stands still.
class HitSensorCallTest : public HitSensorTest {
 protected:
  void SetUp() override {
    BuildCar({0.0f, 0.0f, 0.0f}, [&](Scene& scene) {
      target_ = &Tagged(scene, game::TargetTag, {0.0f, 50.0f}, true);
      plain_ = &Tagged(scene, "", {0.0f, 60.0f}, false);
      other_ = &Tagged(scene, "Player", {0.0f, 70.0f}, true);
    });
    Step();
  }

  void HitTarget() {
    // A hit switches the target off, so it is switched back on before each call.
    target_->SetActive(true);
    sensor_->OnTriggerEnter(*target_->collider());
  }

  GameObject* target_ = nullptr;
  GameObject* plain_ = nullptr;
  GameObject* other_ = nullptr;
};

struct ComboFuelCase {
  int flipCombo;
  float fuelAdded;
};

TEST_F(HitSensorCallTest, ATargetHitDuringAComboGivesFuelToTheSecondStageByTheComboSize) {
  // One flip gives 0.004, two give 0.009, and three or more give 0.012, so a combo of 7 adds no
  // more than one of 3. Without a combo the fuel stays at 0.5.
  const ComboFuelCase cases[] = {{0, 0.0f}, {1, 0.004f}, {2, 0.009f}, {3, 0.012f}, {7, 0.012f}};
  for (const ComboFuelCase& c : cases) {
    SCOPED_TRACE(c.flipCombo);
    FuelStages::SecondStageFuel = 0.5f;
    FlipCounter::FlipCombo = c.flipCombo;
    ComboHud::ComboMeter = 0.7f;
    // Sounds add up over the cases, so each case checks for one more than before.
    const int sounds = HitSounds();
    HitTarget();
    EXPECT_FLOAT_EQ(FuelStages::SecondStageFuel, 0.5f + c.fuelAdded);
    EXPECT_EQ(FlipCounter::FlipCombo, c.flipCombo);
    EXPECT_EQ(ComboHud::ComboMeter, 0.7f);
    EXPECT_FALSE(target_->active());
    EXPECT_EQ(HitSounds(), sounds + 1);
  }
}

TEST_F(HitSensorCallTest, HitSoundsComeFromTheFirstSixAtTheSensorAndTheSettingsVolume) {
  car_->transform().SetPosition({5.0f, 1.0f, 0.0f});
  std::set<std::string> played;
  for (int i = 0; i < 60; ++i) {
    // The first 30 hits run before the setting is written and must be silent; the other 30 play at
    // full volume.
    if (i == 30) PlayerPrefs::TrySetInt(game::SoundEffectsKey, 1);
    HitTarget();
    const auto& sound = backend_.sounds().back();
    EXPECT_EQ(sound.clip, SoundName(sensor_->soundIndex));
    EXPECT_EQ(sound.volume, i < 30 ? 0.0f : 1.0f);
    // The sensor sits 0.3 ahead of the car, which was moved to x = 5, so the sound belongs at 5.3.
    EXPECT_LT(glm::distance(sound.position, glm::vec3(5.3f, 1.0f, 0.0f)), 1e-5f);
    played.insert(sound.clip);
  }
  const std::set<std::string> firstSix = {"hit0", "hit1", "hit2", "hit3", "hit4", "hit5"};
  // Equality works in both directions: hit6 and hit7 must never play, and each of the first six
  // has to turn up within the 60 hits.
  EXPECT_EQ(played, firstSix);
}

TEST_F(HitSensorCallTest, ObjectsWithNeitherTagAreIgnored) {
  MidCombo();
  // One is a solid box with an empty tag and the other a trigger with a foreign tag, so neither
  // kind of collider may count by itself.
  for (GameObject* object : {plain_, other_}) {
    sensor_->OnTriggerEnter(*object->collider());
    EXPECT_TRUE(object->active());
  }
  EXPECT_EQ(VehicleController::DriveSpeed, 7.5f);
  EXPECT_EQ(VehicleController::TiltInput, 0.6f);
  EXPECT_EQ(ComboHud::ComboMeter, 0.8f);
  EXPECT_TRUE(ComboHud::ComboShown);
  EXPECT_EQ(HitSounds(), 0);
  // Counts cannot be negative, so a sum of zero means that neither emitter fired.
  EXPECT_EQ(impact_->particleCount() + hitEmitter_->particleCount(), 0);
}

}  // namespace
