#pragma once

#include "engine/Scripting.h"

namespace game {

/// Puts the vehicle's upgrades into effect: writes its tuning values and shows the parts.
class UpgradeEffects : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "UpgradeEffects"; }
  /// Writes the tuning values and shows the parts, early enough for every reader's Start.
  void Awake() override;

  /// Objects whose renderers show the fitted upgrade parts.
  engine::Ref<engine::GameObject> topSpeedPart;
  engine::Ref<engine::GameObject> thirdStagePart;
  engine::Ref<engine::GameObject> secondStagePart;
  engine::Ref<engine::GameObject> firstStagePart;

  /// Growth of the drive speed per second while each fuel stage burns.
  static inline float FirstStageAcceleration = 0.0f;
  static inline float SecondStageAcceleration = 0.0f;
  static inline float ThirdStageAcceleration = 0.0f;
  /// Upper bound of the drive speed.
  static inline float TopDriveSpeed = 0.0f;
  /// Fuel each stage holds at the start of a run, and its upper bound.
  static inline float FirstStageCapacity = 0.0f;
  static inline float SecondStageCapacity = 0.0f;
  static inline float ThirdStageCapacity = 0.0f;

 private:
  static void Show(engine::GameObject& part);
};

}  // namespace game
