#pragma once

#include "engine/Scripting.h"

namespace game {

/// The vehicle's crash sensor: an obstacle that reaches it empties the fuel and stops the
/// vehicle's drive, so the run ends once the vehicle stands still.
class CrashSensor : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "CrashSensor"; }
  void OnTriggerEnter(engine::Collider& other) override;

  /// The vehicle whose horizontal motion a crash stops.
  engine::Ref<engine::GameObject> vehicle;
  /// Played at every crash.
  engine::AudioClipPtr crashSound;

 private:
  void EmptyFuel();
  void StopDrive();
  void PlayCrash();
};

}  // namespace game
