#pragma once

#include "engine/Scripting.h"

namespace game {

/// The three fuel stages: burns them in order and shows them on the gauges.
class FuelStages : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "FuelStages"; }

  /// Fuel left in each stage, 0 to the stage's capacity.
  static inline float FirstStageFuel = 0.0f;
  static inline float SecondStageFuel = 0.0f;
  static inline float ThirdStageFuel = 0.0f;
  /// True while any stage holds fuel.
  static inline bool FuelLeft = false;
  /// The vehicle drives under power on the ground.
  static inline bool ThrustOn = false;
};

}  // namespace game
