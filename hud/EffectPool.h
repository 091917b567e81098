#pragma once

#include <string_view>
#include <vector>

#include "engine/Scripting.h"

namespace game {

/// Ten reusable effect objects: each target hit places the next one at the hit with a random
/// tilt, size and animation.
class EffectPool : public engine::Behaviour {
 public:
  std::string_view TypeName() const override;
  void Start() override;

  /// Places the next effect object at a world position and plays one of its animations.
  void PlayAt(glm::vec3 position);
  /// The animation clip an animation roll picks.
  static std::string_view AnimationFor(float roll);

  /// The reusable effect objects, each with an animation (at least ten).
  std::vector<engine::Ref<engine::GameObject>> effects;
  /// Index of the effect object placed last.
  int effectIndex = 0;
  /// Working value: first the chosen size, then the animation roll.
  float roll = 0.0f;

 private:
  void AdvanceIndex();
  void Tilt(engine::Transform& effect);
  void Resize(engine::Transform& effect);
};

}  // namespace game
