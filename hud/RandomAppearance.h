#pragma once

#include <vector>

#include "engine/Scripting.h"

namespace game {

/// Gives its object a random look once: one of four materials and one of two facings.
class RandomAppearance : public engine::Behaviour {
 public:
  RandomAppearance();
  std::string_view TypeName() const override { return "RandomAppearance"; }
  void Start() override;

  /// Picks the material and the facing.
  void PickAppearance();
  /// The entry of materials a roll picks.
  static int MaterialIndexFor(float roll);
  /// The world y angle a roll picks: 0 or the mirror facing of 180.
  static float FacingFor(float roll);

  /// The candidate looks (at least four).
  std::vector<engine::MaterialPtr> materials;
  /// The last random number drawn.
  float roll = 0.0f;
};

}  // namespace game
