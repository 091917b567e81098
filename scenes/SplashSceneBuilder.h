#pragma once

#include "engine/core/SceneRegistry.h"

namespace game {

/// The start-up screen shown when the game launches.
void BuildSplashScene(engine::Scene& scene);

}  // namespace game
