/*
 * Each object stores its pose relative to its parent, and world values are derived from it by
 * walking up the parent chain. World setters convert into the parent's space and hand over to the
 * local setters, which end in Changed: cached matrices of the subtree are dropped first, then its
 * components are told. Physics poses take a path of their own that drops the matrices but tells
 * nobody.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Euler.h"
#include "engine/core/GameObject.h"

namespace engine {

glm::mat4 Transform::localToWorldMatrix() const {
  if (!toWorldKnown_) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                            glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    // Asking the parent first fills its cache too, which keeps the rule that a known matrix has
    // known ones all the way up.
    toWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    toWorldKnown_ = true;
  }
  return toWorld_;
}

// A matrix is worked out only once its parent's is, so below an unknown one none is known.
void Transform::ForgetWorldMatrices() {
  // Stopping here relies on that rule: with this matrix unknown, none below it can be known, so
  // repeated moves cost one test.
  if (!toWorldKnown_) return;
  toWorldKnown_ = false;
  for (Transform* child : children_) child->ForgetWorldMatrices();
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(glm::vec3 position) {
  if (parent_) {
    // Needs a parent matrix that can be inverted, so no ancestor may have a scale of 0 on an axis.
    position = glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(position, 1.0f));
  }
  SetLocalPosition(position);
}

void Transform::SetLocalPosition(glm::vec3 position) {
  localPosition_ = position;
  Changed(TransformChange::Pose);
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(glm::quat rotation) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetLocalRotation(glm::quat rotation) {
  // Normalised so that rounding from repeated products does not creep into the matrix as scale.
  localRotation_ = glm::normalize(rotation);
  Changed(TransformChange::Pose);
}

glm::vec3 Transform::eulerAngles() const {
  const glm::quat world = rotation();
  // The key is the world rotation itself, so an ancestor's turn is noticed without any call to
  // drop the cache.
  if (!eulerKnown_ || std::memcmp(&world, &eulerOf_, sizeof world) != 0) {
    eulerOf_ = world;
    euler_ = EulerFromQuat(world);
    eulerKnown_ = true;
  }
  return euler_;
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
  SetRotation(QuatFromEuler(degrees));
}

glm::vec3 Transform::localEulerAngles() const {
  return EulerFromQuat(localRotation_);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  SetLocalRotation(QuatFromEuler(degrees));
}

void Transform::SetLocalScale(glm::vec3 scale) {
  localScale_ = scale;
  Changed(TransformChange::Scale);
}

// Multiplied axis by axis, ignoring rotations between the levels: 2 on a parent's x and 3 here
// give 6.
glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}

// The new parent must not be this object or a descendant, or the walks up and down would never
// end. Null makes a root.
void Transform::SetParent(Transform* parent) {
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Changed(TransformChange::Pose);
}

// For "a/b" the first pass takes "a" and leaves "b", the second takes "b" and leaves nothing. An
// empty path gives this object; among children of the same name the first attached wins.
Transform* Transform::Find(std::string_view path) const {
  const Transform* node = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    auto match = std::find_if(node->children_.begin(), node->children_.end(),
                              [&](Transform* child) { return child->gameObject().name() == name; });
    if (match == node->children_.end()) return nullptr;
    node = *match;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(node);
}

// Appends without clearing, so several subtrees can be gathered in one list.
void Transform::CollectSubtree(std::vector<Transform*>& out) const {
  out.push_back(const_cast<Transform*>(this));
  for (Transform* child : children_) child->CollectSubtree(out);
}

void Transform::SetPoseFromPhysics(float x, float y, float angleDegrees) {
  glm::vec3 world = position();
  world.x = x;
  world.y = y;
  glm::vec3 euler = eulerAngles();
  euler.z = angleDegrees;
  glm::quat rotation = QuatFromEuler(euler);
  if (parent_) {
    world = glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(world, 1.0f));
    rotation = glm::inverse(parent_->rotation()) * rotation;
  }
  localPosition_ = world;
  localRotation_ = glm::normalize(rotation);
  ForgetWorldMatrices();
}

// Matrices go first, so that a component reading one when told gets the new one.
void Transform::Changed(TransformChange change) {
  ForgetWorldMatrices();
  Tell(change);
}

// Depth first, the object before its descendants.
void Transform::Tell(TransformChange change) {
  for (const auto& component : gameObject().components()) component->OnTransformChanged(change);
  for (Transform* child : children_) child->Tell(change);
}

// Links are cut on both sides, so parent and children can be destroyed in either order. Children
// become roots with their local values, hence their matrices no longer hold.
void Transform::OnDestroy() {
  if (parent_) std::erase(parent_->children_, this);
  for (Transform* child : children_) {
    child->parent_ = nullptr;
    child->ForgetWorldMatrices();
  }
  parent_ = nullptr;
  children_.clear();
}

}  // namespace engine
