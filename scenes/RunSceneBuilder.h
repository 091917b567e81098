#pragma once

#include "engine/core/SceneRegistry.h"

namespace game {

/// The run: the vehicle, the endless course, the camera rig, the backdrop, the effects and
/// the heads-up display.
void BuildRunScene(engine::Scene& scene);

}  // namespace game
