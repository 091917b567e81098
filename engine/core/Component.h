#pragma once

#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

/// The engine's kinds of component; every script is of kind Script.
enum class ComponentKind {
  Transform,
  Rigidbody,
  Collider,
  Renderer,
  Camera,
  TextMesh,
  GUIText,
  ParticleEmitter,
  Animation,
  AudioSource,
  Script,
};

/// What changed in a transform, as told to the components of the object and its descendants.
enum class TransformChange { Pose, Scale };

/// Base of every part attached to a game object: transform, physics, rendering, audio, scripts.
class Component : public Object {
 public:
  explicit Component(ComponentKind kind) : kind_(kind) {}
  /// The engine's kind of this component, for cheap look-ups before a cast.
  ComponentKind kind() const { return kind_; }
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
  ComponentKind kind_;
};

/// The component as a T when it is one (kinds first, so most look-ups need no cast).
template <class T>
T* As(Component* component) {
  if (!component || component->kind() != T::kKind) return nullptr;
  return dynamic_cast<T*>(component);
}

}  // namespace engine
