/*
 * Casts a ray from a touch through a camera, then compares the collider it meets with a button's
 * own by address.
 */
#include "state/TouchButtons.h"

namespace game {

namespace {
constexpr float kRayLength = 20.0f;
}

const engine::Collider* ColliderUnderTouch(const engine::Camera& camera,
                                           const engine::Touch& touch) {
  const engine::Ray ray = camera.ScreenPointToRay({touch.position, 0.0f});
  // Starts out empty, so a ray that meets nothing yields a null collider.
  engine::RaycastHit hit{};
  engine::Physics::Raycast(ray, hit, kRayLength, engine::Layers::DefaultRaycastLayers);
  return hit.collider;
}

const engine::Collider* ColliderUnderMainCamera(const engine::Touch& touch) {
  return ColliderUnderTouch(*engine::Camera::main(), touch);
}

bool IsButtonHit(const engine::Collider* under, const engine::GameObject& button) {
  return under != nullptr && under == button.collider().get();
}

// The reference is tested first, so a missing button is never dereferenced.
bool IsButtonHit(const engine::Collider* under, const engine::Ref<engine::GameObject>& button) {
  return button && IsButtonHit(under, *button);
}

}  // namespace game
