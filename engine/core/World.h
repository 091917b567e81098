#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Behaviour;

/// Every game object of the running program: the current scene's and those kept across loads.
/// Objects are never created or destroyed while scripts run; only scene loads do either.
class World {
 public:
  World();
  ~World();

  /// Creates an object, as a root or as a child of parent (local values zero).
  GameObject& Create(std::string name, GameObject* parent = nullptr);
  /// Every object in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  /// Destroys every object not kept with DontDestroyOnLoad (kept roots keep their descendants).
  void DestroySceneObjects();
  /// Destroys everything.
  void DestroyAll();
  /// Runs Awake of the scripts of the objects created since the given count.
  void AwakeFrom(size_t firstObject);

  /// Start of scripts on active objects that have not started, then Update of every active one.
  void StartAndUpdateScripts();
  /// Runs Start of a script that has not started yet (before its first callback of any kind).
  static void StartIfNeeded(Behaviour& script);
  /// LateUpdate of every active, started script.
  void LateUpdateScripts();
  /// Calls f(component) for every component of type T on an active object, in the order of
  /// the objects' creation, then of the components' adding.
  template <class T, class F>
  void ForEachActive(F&& f) const;
  /// Lists a component just attached to one of the world's objects under its kind.
  void Register(Component& component);

 private:
  void Destroy(const std::vector<GameObject*>& doomed);
  void Unregister(const std::unordered_set<const GameObject*>& gone);

  std::vector<std::unique_ptr<GameObject>> objects_;
  // Each kind's components in the order of objects_, then of each object's components, so that
  // a frame's passes visit only their kind and in the order a walk of every object would.
  std::array<std::vector<Component*>, kComponentKindCount> byKind_;
};

template <class T, class F>
void World::ForEachActive(F&& f) const {
  const std::vector<Component*>& components = byKind_[static_cast<size_t>(T::kKind)];
  // By index: a component added by a callback lengthens the list being walked.
  for (size_t i = 0; i < components.size(); ++i) {
    if (!components[i]->gameObject().active()) continue;
    if (T* typed = As<T>(components[i])) f(*typed);
  }
}

}  // namespace engine
