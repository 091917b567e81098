#pragma once

#include "engine/Scripting.h"

namespace game {

/// Counts the vehicle's flips in the air into the combo.
class FlipCounter : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "FlipCounter"; }

  /// Flips counted in the current combo.
  static inline int FlipCombo = 0;
};

}  // namespace game
