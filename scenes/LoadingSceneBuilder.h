#pragma once

#include "engine/core/SceneRegistry.h"

namespace game {

/// The screen every scene change passes through.
void BuildLoadingScene(engine::Scene& scene);

}  // namespace game
