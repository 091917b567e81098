#pragma once

#include "engine/core/SceneRegistry.h"

namespace game {

/// Registers every scene of the game under its name.
void RegisterScenes(engine::SceneRegistry& registry);

}  // namespace game
