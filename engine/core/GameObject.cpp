/*
 * Builds a scene object around its components and takes it apart again. Every component enters
 * through Attach, which ties it to its owner, hands it to the world and then lets it react. Flag
 * changes and lookups walk that one vector in the order of adding, so the first match wins.
 */
#include "engine/core/GameObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/GUIText.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world) {
  SetName(std::move(name));
  transform_ = &AddComponent<Transform>();
}

GameObject::~GameObject() = default;

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  // Owner and name are set first, so both the world's Register and the component's OnAttach meet a
  // component that already knows its object.
  component->gameObject_ = this;
  component->SetName(name());
  // Taken before the move empties the pointer; the component keeps this address when the vector
  // grows.
  Component& attached = *component;
  components_.push_back(std::move(component));
  world_.Register(attached);
  attached.OnAttach();
  return attached;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  // Stored before the callbacks, so a component that asks active() sees the new value.
  active_ = active;
  for (const auto& component : components_) component->OnActiveChanged(active);
}

void GameObject::SetActiveRecursively(bool active) {
  std::vector<Transform*> subtree;
  transform_->CollectSubtree(subtree);
  for (Transform* node : subtree) node->gameObject().SetActive(active);
}

Checked<Component> GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& component : components_) {
    if (component->TypeName() == typeName) return component.get();
  }
  return nullptr;
}

void GameObject::DestroyComponents() {
  // Handles to this object still resolve during these callbacks; they turn null at MarkDestroyed,
  // before the components are freed.
  for (const auto& component : components_) component->OnDestroy();
  MarkDestroyed();
  components_.clear();
}

Checked<Renderer> GameObject::renderer() const {
  return GetComponent<Renderer>();
}
Checked<Rigidbody> GameObject::rigidbody() const {
  return GetComponent<Rigidbody>();
}
Checked<Collider> GameObject::collider() const {
  return GetComponent<Collider>();
}
Checked<Camera> GameObject::camera() const {
  return GetComponent<Camera>();
}
Checked<Animation> GameObject::animation() const {
  return GetComponent<Animation>();
}
Checked<ParticleEmitter> GameObject::particleEmitter() const {
  return GetComponent<ParticleEmitter>();
}
Checked<AudioSource> GameObject::audio() const {
  return GetComponent<AudioSource>();
}
Checked<GUIText> GameObject::guiText() const {
  return GetComponent<GUIText>();
}
Checked<TextMesh> GameObject::textMesh() const {
  return GetComponent<TextMesh>();
}

}  // namespace engine
