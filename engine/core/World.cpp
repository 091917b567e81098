/*
 * Owns the game objects in one vector, in creation order, and drives their scripts. Creation
 * appends to it, both public ways of destroying gather a list of doomed objects for one shared
 * routine, and the per-frame passes walk the active objects. The scripts' started_ flag links
 * these passes: Update and LateUpdate skip a script until its Start has been called.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/Transform.h"

namespace engine {

World::World() = default;

World::~World() {
  DestroyAll();
}

GameObject& World::Create(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(std::move(name)));
  GameObject& object = *objects_.back();
  if (parent) object.transform().SetParent(&parent->transform());
  return object;
}

void World::DestroySceneObjects() {
  std::vector<Transform*> kept;
  for (const auto& object : objects_) {
    // The keep mark counts only on a root: a marked child below an unmarked root is destroyed with
    // that root.
    if (object->keptOnLoad() && !object->transform().parent()) {
      object->transform().CollectSubtree(kept);
    }
  }
  const std::unordered_set<Transform*> keep(kept.begin(), kept.end());
  std::vector<GameObject*> doomed;
  for (const auto& object : objects_) {
    if (!keep.contains(&object->transform())) doomed.push_back(object.get());
  }
  Destroy(doomed);
}

void World::DestroyAll() {
  std::vector<GameObject*> doomed;
  for (const auto& object : objects_) doomed.push_back(object.get());
  Destroy(doomed);
}

void World::Destroy(const std::vector<GameObject*>& doomed) {
  // Components go first, while the doomed objects are all still in memory, so teardown code that
  // looks at a doomed parent or child does not meet a dangling pointer.
  for (GameObject* object : doomed) object->DestroyComponents();
  const std::unordered_set<GameObject*> gone(doomed.begin(), doomed.end());
  std::erase_if(objects_, [&](const auto& object) { return gone.contains(object.get()); });
}

void World::AwakeFrom(size_t firstObject) {
  // With 5 objects before a load and 3 created by it, firstObject is 5 and indices 5 to 7 are
  // visited.
  for (size_t i = firstObject; i < objects_.size(); ++i) {
    for (const auto& component : objects_[i]->components()) {
      if (auto* script = As<Behaviour>(component.get())) {
        Guarded(*script, "Awake", [&] { script->Awake(); });
      }
    }
  }
}

void World::StartIfNeeded(Behaviour& script) {
  if (script.started_) return;
  // Raised before the call, so a nested request made from inside Start returns at once instead of
  // running Start again.
  script.started_ = true;
  Guarded(script, "Start", [&] { script.Start(); });
}

void World::StartAndUpdateScripts() {
  // A complete pass of its own, so these Starts have all been called before the first Update of
  // the frame.
  ForEachActive<Behaviour>([](Behaviour& script) { StartIfNeeded(script); });
  ForEachActive<Behaviour>([](Behaviour& script) {
    if (script.started_) Guarded(script, "Update", [&] { script.Update(); });
  });
}

void World::LateUpdateScripts() {
  ForEachActive<Behaviour>([](Behaviour& script) {
    if (script.started_) Guarded(script, "LateUpdate", [&] { script.LateUpdate(); });
  });
}

}  // namespace engine
