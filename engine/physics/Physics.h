#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"

namespace engine {

class Collider;

/// A half line from an origin along a direction.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

/// What a ray cast met. A caller clears it before casting; a miss leaves it as it was.
struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

/// Ray casts and world settings of the physics simulation.
class Physics {
 public:
  /// Casts a ray in the x-y plane (nearest collider whose depth slab holds the ray's z) or
  /// along z (colliders under the point whose slab lies within the distance). Other rays are
  /// not supported and are reported. An infinite distance is capped at the world's extent.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float distance = Mathf::Infinity,
                      int layerMask = Layers::DefaultRaycastLayers);
  /// Gravity in world units per second squared.
  static glm::vec2 gravity();
  static void SetGravity(glm::vec2 gravity);
  /// Greatest distance a ray travels.
  static constexpr float kWorldExtent = 5000.0f;
};

}  // namespace engine
