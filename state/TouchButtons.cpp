/*
 * Casts a touch into the scene and compares the collider met with a button's own.
 */
#include "state/TouchButtons.h"

namespace game {

namespace {
constexpr float kRayLength = 20.0f;
}

const engine::Collider* ColliderUnderTouch(const engine::Camera& camera,
                                           const engine::Touch& touch) {
  const engine::Ray ray = camera.ScreenPointToRay({touch.position, 0.0f});
  // Zeroed, because Raycast's result is not looked at: after a miss the collider is still null.
  engine::RaycastHit hit{};
  engine::Physics::Raycast(ray, hit, kRayLength, engine::Layers::DefaultRaycastLayers);
  return hit.collider;
}

bool IsButtonHit(const engine::Collider* under, const engine::GameObject& button) {
  return under != nullptr && under == button.collider().get();
}

}  // namespace game
