#pragma once

#include "engine/Scripting.h"
#include "run/VehicleController.h"

namespace game {

/// Counts the vehicle's flips in the air into the combo.
class FlipCounter : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "FlipCounter"; }
  void Start() override;
  void Update() override;

  /// Flips counted in the current combo.
  static inline int FlipCombo = 0;

  /// The vehicle whose airborne flag decides whether flips are watched.
  engine::Ref<VehicleController> vehicle;
  /// Played for every counted flip.
  engine::AudioClipPtr flipSound;
  /// True: entering the 180-270 degree quadrant begins a flip. False: a flip has begun and
  /// counts once the object is back within 90 degrees of upright.
  bool armed = false;

 private:
  void CountFlip();
};

}  // namespace game
