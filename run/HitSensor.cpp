#include "run/HitSensor.h"

#include <algorithm>

#include "hud/ComboHud.h"
#include "hud/EffectPool.h"
#include "hud/FuelStages.h"
#include "run/FlipCounter.h"
#include "run/VehicleController.h"
#include "state/Names.h"
#include "state/SoundEffects.h"

namespace game {

namespace {

// Share of the drive speed kept after running into an obstacle.
constexpr float kObstacleSpeedKept = 0.25f;
constexpr int kHitSoundCount = 6;
// Fuel a target gives during a combo of one, two, and three or more flips.
constexpr float kComboFuel[] = {0.004f, 0.009f, 0.012f};

}  // namespace

void HitSensor::Start() {
  soundIndex = 0;
}

void HitSensor::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag(ObstacleTag)) {
    HitObstacle();
  } else if (other.CompareTag(TargetTag)) {
    HitTarget(other.gameObject());
  }
}

void HitSensor::HitObstacle() {
  VehicleController::DriveSpeed *= kObstacleSpeedKept;
  VehicleController::TiltInput = 0.0f;
  impactParticles->particleEmitter()->Emit();
  // An empty meter ends the combo at the combo display's next frame.
  ComboHud::ComboMeter = 0.0f;
  ComboHud::ComboShown = false;
}

void HitSensor::HitTarget(engine::GameObject& target) {
  BurstHitEmitter();
  effectPoolObject->GetComponent<EffectPool>(EffectPoolTypeName)
      ->PlayAt(target.transform().position());
  PlayHitSound();
  // Switched off at once, so the same target cannot be hit twice; its section brings it
  // back when it is placed again.
  target.SetActive(false);
  AddComboFuel();
}

void HitSensor::BurstHitEmitter() {
  engine::Transform& emitter = hitEmitter->transform();
  glm::vec3 angles = emitter.eulerAngles();
  angles.z = static_cast<float>(engine::Random::Range(0, 360));
  emitter.SetEulerAngles(angles);
  hitEmitter->particleEmitter()->Emit();
}

void HitSensor::PlayHitSound() {
  soundIndex = engine::Random::Range(0, kHitSoundCount);
  PlaySoundEffect(hitSounds.at(soundIndex), transform().position());
}

void HitSensor::AddComboFuel() {
  const int flips = FlipCounter::FlipCombo;
  if (flips < 1) return;
  FuelStages::SecondStageFuel += kComboFuel[std::min(flips, 3) - 1];
}

}  // namespace game
