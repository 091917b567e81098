#pragma once

#include <functional>
#include <memory>
#include <string>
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
  /// Calls f(component) for every component of type T on an active object.
  template <class T, class F>
  void ForEachActive(F&& f) const;

 private:
  void Destroy(const std::vector<GameObject*>& doomed);

  std::vector<std::unique_ptr<GameObject>> objects_;
};

template <class T, class F>
void World::ForEachActive(F&& f) const {
  for (const auto& object : objects_) {
    if (!object->active()) continue;
    for (const auto& component : object->components()) {
      if (T* typed = As<T>(component.get())) f(*typed);
    }
  }
}

}  // namespace engine
