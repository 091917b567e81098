#pragma once

#include "engine/Scripting.h"

namespace game {

/// The flip combo display: runs the combo meter down and ends the combo.
class ComboHud : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "ComboHud"; }

  /// Share of the combo time left: 1 right after a flip, 0 when no combo runs.
  static inline float ComboMeter = 0.0f;
  /// False asks for the combo badges and labels to be redrawn.
  static inline bool ComboShown = false;
  /// A landing grade waiting to be shown (3 best, 1 lowest), 0 when none.
  static inline int LandingGrade = 0;
};

}  // namespace game
