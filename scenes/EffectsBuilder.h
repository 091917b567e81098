#pragma once

#include "engine/Scripting.h"

namespace game {

/// The effect pool of the run: ten effect objects, each with three animations of its parts.
engine::GameObject& BuildEffectPool(engine::Scene& scene);

}  // namespace game
