#pragma once

#include <string>

#include "engine/Scripting.h"

namespace game {

/// The loading scene's script: loads the scene that the leaving scene asked for.
class SceneLoader : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "SceneLoader"; }
  void Start() override;

  /// The scene to load once the loading scene is up; set just before loading it.
  static inline std::string NextSceneName;
};

}  // namespace game
