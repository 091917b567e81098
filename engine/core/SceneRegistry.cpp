/*
 * Keeps scene builders in a map by name, and passes a builder's object creation on to the world.
 */
#include "engine/core/SceneRegistry.h"

#include "engine/core/World.h"

namespace engine {

GameObject& Scene::Create(std::string name, GameObject* parent) {
  return world_.Create(std::move(name), parent);
}

void SceneRegistry::Register(std::string name, SceneBuilder builder) {
  // Registering a name again replaces its builder.
  builders_[std::move(name)] = std::move(builder);
}

const SceneBuilder* SceneRegistry::Find(const std::string& name) const {
  auto found = builders_.find(name);
  // Points into the map, so it stays valid while other names are added.
  return found == builders_.end() ? nullptr : &found->second;
}

std::vector<std::string> SceneRegistry::names() const {
  std::vector<std::string> result;
  for (const auto& [name, builder] : builders_) result.push_back(name);
  return result;
}

}  // namespace engine
