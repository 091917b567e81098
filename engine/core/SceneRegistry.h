#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

/// What a scene builder works with: creates the scene's objects in the world.
class Scene {
 public:
  Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}
  /// Creates an object, as a root or as a child of parent.
  GameObject& Create(std::string name, GameObject* parent = nullptr);
  const std::string& name() const { return name_; }

 private:
  World& world_;
  std::string name_;
};

/// Builds a scene's objects, adds their components and wires their references.
using SceneBuilder = std::function<void(Scene&)>;

/// The scenes of the program, by name.
class SceneRegistry {
 public:
  void Register(std::string name, SceneBuilder builder);
  /// The builder of a scene, or null when no scene has that name.
  const SceneBuilder* Find(const std::string& name) const;
  /// Every registered name, sorted.
  std::vector<std::string> names() const;

 private:
  std::map<std::string, SceneBuilder> builders_;
};

}  // namespace engine
