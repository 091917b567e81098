#pragma once

#include "engine/Scripting.h"

namespace game {

/// The player's vehicle: drive, tilt, wheels, ground probe and landing grades.
class VehicleController : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "VehicleController"; }

  /// The forward speed towards which the body is pushed, 0 to TopDriveSpeed.
  static inline float DriveSpeed = 0.0f;
  /// The player's tilt control, -1 to 1.
  static inline float TiltInput = 0.0f;
};

}  // namespace game
