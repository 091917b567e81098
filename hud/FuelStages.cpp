#include "hud/FuelStages.h"

#include <algorithm>

#include "menus/UpgradeEffects.h"
#include "run/VehicleController.h"

namespace game {

namespace {

// Fuel units per second: fast while driving under power on the ground, slowly otherwise, so
// fuel runs out in the air too.
struct BurnRate {
  float underThrust;
  float otherwise;
};
constexpr BurnRate kFirstStageBurn{0.4f, 0.1f};
constexpr BurnRate kSecondStageBurn{0.25f, 0.06f};
constexpr BurnRate kThirdStageBurn{0.12f, 0.04f};

float RateOf(const BurnRate& burn) {
  return FuelStages::ThrustOn ? burn.underThrust : burn.otherwise;
}

void ShowOnGauge(engine::GameObject& gauge, float fuel) {
  glm::vec3 scale = gauge.transform().localScale();
  scale.x = fuel;
  gauge.transform().SetLocalScale(scale);
}

}  // namespace

void FuelStages::Start() {
  ThirdStageFuel = UpgradeEffects::ThirdStageCapacity;
  SecondStageFuel = UpgradeEffects::SecondStageCapacity;
  FirstStageFuel = UpgradeEffects::FirstStageCapacity;
  FuelLeft = true;
}

void FuelStages::Update() {
  BurnFirstNonEmptyStage();
  CapAtCapacities();
  // Fuel given back by a landing or a hit revives the vehicle, even after all ran out.
  if (ThirdStageFuel > 0.0f || SecondStageFuel > 0.0f || FirstStageFuel > 0.0f) FuelLeft = true;
  ShowGauges();
}

// One stage burns a frame. A stage that has crossed 0 is set to exactly 0 a frame later, when
// the next one takes over; out of fuel, the vehicle keeps the last stage's acceleration.
void FuelStages::BurnFirstNonEmptyStage() {
  if (FirstStageFuel > 0.0f) {
    BurnStage(FirstStageFuel, RateOf(kFirstStageBurn), UpgradeEffects::FirstStageAcceleration);
    return;
  }
  FirstStageFuel = 0.0f;
  if (SecondStageFuel > 0.0f) {
    BurnStage(SecondStageFuel, RateOf(kSecondStageBurn), UpgradeEffects::SecondStageAcceleration);
    return;
  }
  SecondStageFuel = 0.0f;
  if (ThirdStageFuel > 0.0f) {
    BurnStage(ThirdStageFuel, RateOf(kThirdStageBurn), UpgradeEffects::ThirdStageAcceleration);
    return;
  }
  ThirdStageFuel = 0.0f;
  FuelLeft = false;
}

void FuelStages::BurnStage(float& fuel, float rate, float stageAcceleration) {
  fuel -= engine::Time::deltaTime() * rate;
  vehicleController->acceleration = stageAcceleration;
}

void FuelStages::CapAtCapacities() {
  ThirdStageFuel = std::min(ThirdStageFuel, UpgradeEffects::ThirdStageCapacity);
  SecondStageFuel = std::min(SecondStageFuel, UpgradeEffects::SecondStageCapacity);
  FirstStageFuel = std::min(FirstStageFuel, UpgradeEffects::FirstStageCapacity);
}

void FuelStages::ShowGauges() {
  ShowOnGauge(*thirdStageGauge, ThirdStageFuel);
  ShowOnGauge(*secondStageGauge, SecondStageFuel);
  ShowOnGauge(*firstStageGauge, FirstStageFuel);
}

}  // namespace game
