#pragma once

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// What a collision callback is told: the other party of the contact.
struct Collision {
  /// The other collider.
  Collider* collider = nullptr;
  /// The other collider's object.
  GameObject* gameObject = nullptr;
  /// The other party's rigid body, or null when it is static.
  Rigidbody* rigidbody = nullptr;
};

}  // namespace engine
