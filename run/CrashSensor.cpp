#include "run/CrashSensor.h"

#include "hud/ComboHud.h"
#include "hud/FuelStages.h"
#include "run/VehicleController.h"
#include "state/Names.h"
#include "state/SoundEffects.h"

namespace game {

void CrashSensor::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(ObstacleTag)) return;
  EmptyFuel();
  StopDrive();
  VehicleController::TiltInput = 0.0f;
  // An empty meter ends the combo at the combo display's next frame.
  ComboHud::ComboMeter = 0.0f;
  ComboHud::ComboShown = false;
  PlayCrash();
}

void CrashSensor::EmptyFuel() {
  FuelStages::ThirdStageFuel = 0.0f;
  FuelStages::SecondStageFuel = 0.0f;
  FuelStages::FirstStageFuel = 0.0f;
}

// Only the horizontal motion stops: a vehicle crashing in the air still falls.
void CrashSensor::StopDrive() {
  VehicleController::DriveSpeed = 0.0f;
  engine::Rigidbody& body = *vehicle->rigidbody();
  glm::vec3 velocity = body.velocity();
  velocity.x = 0.0f;
  body.SetVelocity(velocity);
}

void CrashSensor::PlayCrash() {
  gameObject().particleEmitter()->Emit();
  PlaySoundEffect(crashSound, transform().position());
}

}  // namespace game
