#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

/// A body and a shape of the physics world, as the physics sources hold them.
struct SimulatedBody;
struct SimulatedShape;

class Rigidbody;

/// One physics shape in the space of the body that holds it.
struct ShapeDescription {
  enum class Kind { Circle, Polygon, Chain };
  Kind kind = Kind::Polygon;
  /// Polygon corners (3 to 8, convex) or chain vertices.
  std::vector<glm::vec2> points;
  glm::vec2 center{0.0f};
  float radius = 0.0f;
  /// For chains: the ghost vertices before the first and after the last vertex, which smooth
  /// the joins with neighbouring chains.
  glm::vec2 previous{0.0f}, next{0.0f};
  bool hasGhosts = false;
};

/// Base of the collider kinds. A collider under a rigid body is one of the body's fixtures;
/// one with no rigid body above it is a static body of its own that follows its transform.
class Collider : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Collider;
  Collider() : Component(kKind) {}
  /// A trigger reports overlaps (OnTriggerEnter) and pushes nothing.
  bool isTrigger = false;
  float friction = 0.4f;
  float bounciness = 0.0f;
  /// Mass per unit area; triggers add no mass whatever this says.
  float density = 1.0f;
  /// Offset of the shape in the object's space.
  glm::vec3 center{0.0f};

  /// Thickness along z of the slab in which ray casts find this collider.
  virtual float depth() const { return depthExtent; }
  float depthExtent = 1.0f;
  /// The z range of the collider in world space.
  glm::vec2 slab() const;
  /// The rigid body whose fixture this collider is, or null for a static collider.
  Rigidbody* attachedRigidbody() const;

  /// Appends the collider's shapes, with its local space mapped by toBody.
  virtual void DescribeShapes(const glm::mat4& toBody,
                              std::vector<ShapeDescription>& out) const = 0;

 protected:
  void OnAttach() override;
  void OnActiveChanged(bool active) override;
  void OnTransformChanged(TransformChange change) override;
  void OnDestroy() override;
  /// Maps a point of the object's space (with the collider's center added) by toBody.
  glm::vec2 Map(const glm::mat4& toBody, glm::vec2 point) const;

 private:
  friend class PhysicsWorld;
  int physicsId_ = -1;
  bool rebuildPending_ = true;
  bool posePending_ = false;
  SimulatedBody* ownBody_ = nullptr;
  std::vector<SimulatedShape*> fixtures_;
};

}  // namespace engine
