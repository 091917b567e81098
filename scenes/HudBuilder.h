#pragma once

#include "engine/Scripting.h"

namespace game {

class VehicleController;

/// What the run's heads-up display is made of.
struct RunHud {
  engine::GameObject* root;
  engine::Camera* camera;
  engine::GameObject* fuelGauges;
  engine::GameObject* score;
  engine::GameObject* combo;
};

/// The place of the HUD in the world: far above the course, seen only by its own camera.
inline constexpr glm::vec3 kHudOrigin{0.0f, 1000.0f, 100.0f};
/// Depth of the HUD's parts in front of its camera, within reach of its rays.
inline constexpr float kHudZ = 10.0f;

/// The heads-up display of the run, drawn by a camera of its own over the world: fuel gauges,
/// score, the flip combo (whose trail of sparks follows the vehicle).
RunHud BuildRunHud(engine::Scene& scene, VehicleController& vehicle,
                   engine::GameObject& comboTrail);

}  // namespace game
