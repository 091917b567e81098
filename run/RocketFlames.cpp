#include "run/RocketFlames.h"

#include "hud/FuelStages.h"
#include "run/VehicleController.h"

namespace game {

namespace {

constexpr int kNoStage = -1;
// At rest the flame is a short, narrow lick at the nozzle; at top speed a long plume.
constexpr glm::vec2 kRestSize{0.2f, 0.6f};
constexpr glm::vec2 kTopSpeedSize{1.0f, 1.0f};
// Each frame the length loses up to this share, so the flame flickers.
constexpr float kFlicker = 0.15f;

}  // namespace

void RocketFlames::Update() {
  const int burning = BurningStage();
  const auto flames = Flames();
  for (int stage = 0; stage < static_cast<int>(flames.size()); ++stage) {
    flames[stage]->renderer()->enabled = stage == burning;
  }
  // A paused game freezes the flame as it is.
  if (burning != kNoStage && engine::Time::deltaTime() > 0.0f) Size(*flames[burning]);
}

// The stages burn in order, as the fuel stages burn them.
int RocketFlames::BurningStage() {
  if (!FuelStages::ThrustOn || !FuelStages::FuelLeft) return kNoStage;
  if (FuelStages::FirstStageFuel > 0.0f) return 0;
  if (FuelStages::SecondStageFuel > 0.0f) return 1;
  if (FuelStages::ThirdStageFuel > 0.0f) return 2;
  return kNoStage;
}

std::array<engine::GameObject*, 3> RocketFlames::Flames() const {
  return {&*firstStageFlame, &*secondStageFlame, &*thirdStageFlame};
}

// The flicker draws on the engine's own random numbers: the scripts' sequence, which lays out
// the course, must not depend on how many frames showed a flame.
void RocketFlames::Size(engine::GameObject& flame) {
  const float throttle = VehicleController::Throttle();
  const float flicker = 1.0f - engine::EngineRandom::Range(0.0f, kFlicker);
  const float length = engine::Mathf::Lerp(kRestSize.x, kTopSpeedSize.x, throttle) * flicker;
  const float width = engine::Mathf::Lerp(kRestSize.y, kTopSpeedSize.y, throttle);
  flame.transform().SetLocalScale({length, width, 1.0f});
}

}  // namespace game
