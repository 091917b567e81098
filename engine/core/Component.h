#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Rigidbody;
class Collider;
class Renderer;
class Camera;
class TextMesh;
class GUIText;
class ParticleEmitter;
class Animation;
class AudioSource;
class Behaviour;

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
/// Number of kinds, for tables indexed by kind.
inline constexpr size_t kComponentKindCount = static_cast<size_t>(ComponentKind::Script) + 1;

/// The class that each kind names; every component of a kind is of that class or derives from it.
template <ComponentKind>
struct KindClass;
template <>
struct KindClass<ComponentKind::Transform> {
  using type = Transform;
};
template <>
struct KindClass<ComponentKind::Rigidbody> {
  using type = Rigidbody;
};
template <>
struct KindClass<ComponentKind::Collider> {
  using type = Collider;
};
template <>
struct KindClass<ComponentKind::Renderer> {
  using type = Renderer;
};
template <>
struct KindClass<ComponentKind::Camera> {
  using type = Camera;
};
template <>
struct KindClass<ComponentKind::TextMesh> {
  using type = TextMesh;
};
template <>
struct KindClass<ComponentKind::GUIText> {
  using type = GUIText;
};
template <>
struct KindClass<ComponentKind::ParticleEmitter> {
  using type = ParticleEmitter;
};
template <>
struct KindClass<ComponentKind::Animation> {
  using type = Animation;
};
template <>
struct KindClass<ComponentKind::AudioSource> {
  using type = AudioSource;
};
template <>
struct KindClass<ComponentKind::Script> {
  using type = Behaviour;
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

/// The component as a T when it is one. Kinds are compared first; a T that is the class of its
/// kind needs no further check, and only a class derived from it (a script, a box collider)
/// needs a cast that looks.
template <class T>
T* As(Component* component) {
  if (!component || component->kind() != T::kKind) return nullptr;
  if constexpr (std::is_same_v<T, typename KindClass<T::kKind>::type>) {
    return static_cast<T*>(component);
  } else {
    return dynamic_cast<T*>(component);
  }
}

}  // namespace engine
