#pragma once

#include "engine/Scripting.h"

namespace game {

/// What makes the rocket live while it runs: a flame at the nozzle of each fuel stage's part,
/// shown while that stage burns under thrust, and the engine's looping hum.
void BuildRocket(engine::Scene& scene, engine::GameObject& firstStagePart,
                 engine::GameObject& secondStagePart, engine::GameObject& thirdStagePart);

}  // namespace game
