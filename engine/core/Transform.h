#pragma once

#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Position, rotation and scale of an object, relative to its parent.
class Transform : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Transform;
  Transform() : Component(kKind) {}
  std::string_view TypeName() const override { return "Transform"; }

  /// World position.
  glm::vec3 position() const;
  void SetPosition(glm::vec3 position);
  /// Position relative to the parent.
  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 position);

  /// World rotation.
  glm::quat rotation() const;
  void SetRotation(glm::quat rotation);
  /// Rotation relative to the parent.
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat rotation);

  /// World rotation as Euler angles in degrees, each in [0, 360).
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  /// Local rotation as Euler angles in degrees, each in [0, 360).
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);

  /// Scale relative to the parent.
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 scale);
  /// Product of the scales from the root down to this object.
  glm::vec3 lossyScale() const;

  /// The object's own axes in world space.
  glm::vec3 up() const;
  glm::vec3 forward() const;
  glm::vec3 right() const;

  /// Matrix from this object's space to world space.
  glm::mat4 localToWorldMatrix() const;
  /// A point of this object's space in world space.
  glm::vec3 TransformPoint(glm::vec3 point) const;

  /// The parent, or null for a root.
  Transform* parent() const { return parent_; }
  /// Re-parents the object, keeping its local values.
  void SetParent(Transform* parent);
  /// Direct children in the order they were attached.
  const std::vector<Transform*>& children() const { return children_; }
  /// The descendant at a path of child names separated by '/', or null.
  Transform* Find(std::string_view path) const;
  /// This object and all its descendants, depth first.
  void CollectSubtree(std::vector<Transform*>& out) const;

  /// Sets the world x, y and the rotation about z from the physics step without telling
  /// physics about it (z and the rotation about x and y are kept).
  void SetPoseFromPhysics(float x, float y, float angleDegrees);

 protected:
  void OnDestroy() override;

 private:
  /// Forgets the world matrices of the object and its descendants, then tells their components.
  void Changed(TransformChange change);
  void Tell(TransformChange change);
  void ForgetWorldMatrices();

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // The matrix to world space as last worked out, until this object or an ancestor moves.
  mutable glm::mat4 toWorld_{1.0f};
  mutable bool toWorldKnown_ = false;
  // The world rotation last turned into Euler angles, bit for bit, and the angles it gave.
  // Physics reads back every pose it puts in, and starts the next one from that rotation.
  mutable bool eulerKnown_ = false;
  mutable glm::quat eulerOf_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 euler_{0.0f};
};

}  // namespace engine
