#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class Renderer;
class Rigidbody;
class Collider;
class Camera;
class Animation;
class ParticleEmitter;
class AudioSource;
class GUIText;
class TextMesh;
class World;

/// Layers the engine knows by number.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int UI = 5;
/// Mask of every layer but IgnoreRaycast, used by ray casts unless told otherwise.
inline constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycast);
}  // namespace Layers

/// A thing in a scene: a transform, a name, a tag, a layer, an active flag and components.
class GameObject : public Object {
 public:
  /// Made by the world only (World::Create), which keeps lists of its components by kind.
  GameObject(World& world, std::string name);
  ~GameObject() override;

  /// The object's transform, always present.
  Transform& transform() const { return *transform_; }

  /// The tag scripts compare against (empty when untagged).
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  /// True when the object carries the given tag.
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  /// The layer number (0 to 31), used by camera culling and ray cast masks.
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  /// The object's own active flag: inactive objects get no callbacks, are not drawn and
  /// take part in no physics. A child's flag does not follow its parent's.
  bool active() const { return active_; }
  void SetActive(bool active);
  /// Sets the active flag of the object and of all its descendants.
  void SetActiveRecursively(bool active);

  /// Keeps the object (a root) and its descendants alive across scene loads.
  void DontDestroyOnLoad() { keptOnLoad_ = true; }
  bool keptOnLoad() const { return keptOnLoad_; }

  /// Creates a component of type T on this object.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  /// The first component of type T, or null.
  template <class T>
  Checked<T> GetComponent() const;
  /// The first component whose type name is the given one, or null.
  Checked<Component> GetComponent(std::string_view typeName) const;
  /// The first component of the given type name, as a T, or null.
  template <class T>
  Checked<T> GetComponent(std::string_view typeName) const {
    return dynamic_cast<T*>(GetComponent(typeName).get());
  }
  /// Every component in the order they were added (the transform first).
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// The first component of each kind, or null (its use through -> throws when missing).
  Checked<Renderer> renderer() const;
  Checked<Rigidbody> rigidbody() const;
  Checked<Collider> collider() const;
  Checked<Camera> camera() const;
  Checked<Animation> animation() const;
  Checked<ParticleEmitter> particleEmitter() const;
  Checked<AudioSource> audio() const;
  Checked<GUIText> guiText() const;
  Checked<TextMesh> textMesh() const;

  /// Destroys the object's components; called by the world only.
  void DestroyComponents();

 private:
  Component& Attach(std::unique_ptr<Component> component);

  std::string tag_;
  int layer_ = Layers::Default;
  bool active_ = true;
  bool keptOnLoad_ = false;
  World& world_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
Checked<T> GameObject::GetComponent() const {
  for (const auto& component : components_) {
    if (T* found = As<T>(component.get())) return found;
  }
  return nullptr;
}

}  // namespace engine
