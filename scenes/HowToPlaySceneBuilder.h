#pragma once

#include "engine/core/SceneRegistry.h"

namespace game {

/// Four pages of instructions, turned by any tap.
void BuildHowToPlayScene(engine::Scene& scene);

}  // namespace game
