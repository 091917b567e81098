#pragma once

#include <string>

#include "engine/Scripting.h"

namespace game {

/// The loading scene's script: loads the scene that the leaving scene asked for.
class SceneLoader : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "SceneLoader"; }
  void Start() override;

  /// Leaves the current scene for `scene` by way of the loading scene, as every scene change
  /// does: the loading scene is up while the next one loads.
  static void LoadThroughLoadingScene(const std::string& scene);

  /// The scene to load once the loading scene is up; set just before loading it.
  static inline std::string NextSceneName;
};

}  // namespace game
