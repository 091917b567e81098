#pragma once

#include <array>

#include "engine/Scripting.h"

namespace game {

/// The flame of the burning fuel stage: shown while the vehicle drives under power with fuel
/// left, longer and wider the faster it goes, flickering as it burns.
class RocketFlames : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "RocketFlames"; }
  void Update() override;

  /// Flames at the nozzles of the three stage parts, each drawn at its full size at scale 1,
  /// its origin on the nozzle.
  engine::Ref<engine::GameObject> firstStageFlame;
  engine::Ref<engine::GameObject> secondStageFlame;
  engine::Ref<engine::GameObject> thirdStageFlame;

 private:
  static int BurningStage();
  std::array<engine::GameObject*, 3> Flames() const;
  static void Size(engine::GameObject& flame);
};

}  // namespace game
