/*
 * Owns the game objects and drives their scripts' callbacks. Components are also listed by kind,
 * without ownership, and the per-frame passes walk those lists instead of the objects. Both ways
 * of clearing the world gather their victims first and end in Destroy, which keeps the lists and
 * the objects in step.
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
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  // The reference outlasts growth of objects_, since the vector moves only the pointers.
  GameObject& object = *objects_.back();
  if (parent) object.transform().SetParent(&parent->transform());
  return object;
}

void World::DestroySceneObjects() {
  std::vector<Transform*> kept;
  for (const auto& object : objects_) {
    // The flag counts on roots only: a flagged child goes or stays with its root.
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

// The order matters: unregistering reads each component's object, so it comes before the
// components go. Every component is torn down before any object is freed, because a Transform
// still reaches into its parent and children.
void World::Destroy(const std::vector<GameObject*>& doomed) {
  const std::unordered_set<const GameObject*> gone(doomed.begin(), doomed.end());
  Unregister(gone);
  for (GameObject* object : doomed) object->DestroyComponents();
  std::erase_if(objects_, [&](const auto& object) { return gone.contains(object.get()); });
}

// Objects are made in creation order, but a builder may add a component to an object made
// before others: it goes after the components of every object made up to its own.
void World::Register(Component& component) {
  std::vector<Component*>& components = byKind_[static_cast<size_t>(component.kind())];
  const int object = component.gameObject().instanceId();
  // The upper bound lands after the object's own earlier components: with ids 1, 1, 3 listed, a
  // new one for 1 goes in third.
  auto place = std::upper_bound(
      components.begin(), components.end(), object,
      [](int id, const Component* listed) { return id < listed->gameObject().instanceId(); });
  components.insert(place, &component);
}

void World::Unregister(const std::unordered_set<const GameObject*>& gone) {
  for (std::vector<Component*>& components : byKind_) {
    std::erase_if(components, [&](const Component* component) {
      return gone.contains(&component->gameObject());
    });
  }
}

// Scripts on inactive objects get Awake too, as active() is not asked.
void World::AwakeFrom(size_t firstObject) {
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
  // Set before the call, so that Start runs once even if it leads back here.
  script.started_ = true;
  Guarded(script, "Start", [&] { script.Start(); });
}

void World::StartAndUpdateScripts() {
  // A pass of its own, so that every Start here comes before the first Update of the frame.
  ForEachActive<Behaviour>([](Behaviour& script) { StartIfNeeded(script); });
  ForEachActive<Behaviour>([](Behaviour& script) {
    // A script whose object became active after the first pass has not started, and waits for the
    // next frame.
    if (script.started_) Guarded(script, "Update", [&] { script.Update(); });
  });
}

void World::LateUpdateScripts() {
  ForEachActive<Behaviour>([](Behaviour& script) {
    if (script.started_) Guarded(script, "LateUpdate", [&] { script.LateUpdate(); });
  });
}

}  // namespace engine
