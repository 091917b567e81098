#pragma once

#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

/// What changed in a transform, as told to the components of the object and its descendants.
enum class TransformChange { Pose, Scale };

/// Base of every part attached to a game object: transform, physics, rendering, audio, scripts.
class Component : public Object {
 public:
  /// The object this component is attached to.
  GameObject& gameObject() const { return *gameObject_; }
  /// The transform of the object this component is attached to.
  Transform& transform() const;
  /// The name under which the component is found by GetComponent(name).
  virtual std::string_view TypeName() const = 0;
  /// True when the object carries the given tag.
  bool CompareTag(std::string_view tag) const;

 protected:
  friend class GameObject;
  friend class Transform;
  friend class World;
  /// Called once the component is attached and its object is set.
  virtual void OnAttach() {}
  /// Called when the object's own active flag changes.
  virtual void OnActiveChanged(bool) {}
  /// Called when the transform of the object or of an ancestor has been written.
  virtual void OnTransformChanged(TransformChange) {}
  /// Called just before the object is destroyed.
  virtual void OnDestroy() {}

 private:
  GameObject* gameObject_ = nullptr;
};

}  // namespace engine
