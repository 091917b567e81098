#pragma once

#include "engine/core/SceneRegistry.h"

namespace game {

/// The vehicle's upgrades, one panel at a time, and the way into the run.
void BuildUpgradesScene(engine::Scene& scene);

}  // namespace game
