/*
 * Schedules one pick after a random delay, which replaces the object's material and its world y
 * angle.
 */
#include "hud/RandomAppearance.h"

#include "state/Names.h"

namespace game {

RandomAppearance::RandomAppearance() {
  // Start's Invoke refers to the method by this name.
  RegisterMethod(game::PickAppearance, [this] { PickAppearance(); });
}

void RandomAppearance::Start() {
  Invoke(game::PickAppearance, engine::Random::value());
}

void RandomAppearance::PickAppearance() {
  roll = engine::Random::value();
  gameObject().renderer()->SetMaterial(materials.at(MaterialIndexFor(roll)));
  // A fresh roll keeps the facing independent of the material.
  roll = engine::Random::value();
  glm::vec3 angles = transform().eulerAngles();
  angles.y = FacingFor(roll);
  transform().SetEulerAngles(angles);
}

int RandomAppearance::MaterialIndexFor(float roll) {
  // Bounds are exclusive: a roll of exactly 0.75 gives 1, not 0.
  if (roll > 0.75f) return 0;
  if (roll > 0.5f) return 1;
  if (roll > 0.25f) return 2;
  return 3;
}

float RandomAppearance::FacingFor(float roll) {
  return roll > 0.5f ? 0.0f : 180.0f;
}

}  // namespace game
