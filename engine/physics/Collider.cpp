/*
 * Ties a collider to the physics world: a new scale, a move or switching on only sets flags that
 * the world acts on at its next sync, while switching off and destruction withdraw it at once.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

glm::vec2 Collider::slab() const {
  const float z = transform().position().z + center.z;
  // The absolute value keeps the lower bound first under a mirrored scale: z 2, center.z 0, depth
  // 3 and scale -2 give -1 to 5.
  const float half = 0.5f * depth() * std::abs(transform().lossyScale().z);
  return {z - half, z + half};
}

Rigidbody* Collider::attachedRigidbody() const {
  // Starts at the collider's own object, so the nearest body wins.
  for (const Transform* node = &transform(); node; node = node->parent()) {
    if (Rigidbody* body = node->gameObject().rigidbody()) return body;
  }
  return nullptr;
}

glm::vec2 Collider::Map(const glm::mat4& toBody, glm::vec2 point) const {
  return glm::vec2(toBody * glm::vec4(point.x + center.x, point.y + center.y, 0.0f, 1.0f));
}

void Collider::OnAttach() {
  Engine::Current().physics().Add(*this);
}

void Collider::OnActiveChanged(bool active) {
  if (active) {
    rebuildPending_ = true;
    Engine::Current().physics().MarkColliderPending();
  } else {
    Engine::Current().physics().Withdraw(*this);
  }
}

void Collider::OnTransformChanged(TransformChange change) {
  // Scale is baked into the shapes, so it takes a rebuild; a moved static collider only needs its
  // body re-posed.
  if (change == TransformChange::Scale) {
    rebuildPending_ = true;
  } else if (!attachedRigidbody()) {
    posePending_ = true;
  }
  if (rebuildPending_ || posePending_) Engine::Current().physics().MarkColliderPending();
}

void Collider::OnDestroy() {
  Engine::Current().physics().Remove(*this);
}

}  // namespace engine
