#pragma once

#include "engine/Scripting.h"

namespace game {

class VehicleController;

/// The three fuel stages: burns them in order and shows them on the gauges.
class FuelStages : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "FuelStages"; }
  void Start() override;
  void Update() override;

  /// Fuel left in each stage, 0 to the stage's capacity.
  static inline float FirstStageFuel = 0.0f;
  static inline float SecondStageFuel = 0.0f;
  static inline float ThirdStageFuel = 0.0f;
  /// True while any stage holds fuel.
  static inline bool FuelLeft = false;
  /// The vehicle drives under power on the ground.
  static inline bool ThrustOn = false;

  /// Gauges whose local x scale shows each stage's fuel.
  engine::Ref<engine::GameObject> thirdStageGauge;
  engine::Ref<engine::GameObject> secondStageGauge;
  engine::Ref<engine::GameObject> firstStageGauge;
  /// The vehicle, given the acceleration of the stage that burns.
  engine::Ref<VehicleController> vehicleController;

 private:
  void BurnFirstNonEmptyStage();
  void BurnStage(float& fuel, float rate, float stageAcceleration);
  void CapAtCapacities();
  void ShowGauges();
};

}  // namespace game
