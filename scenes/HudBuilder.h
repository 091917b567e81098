#pragma once

#include "engine/Scripting.h"

namespace game {

class VehicleController;

/// The heads-up display of the run, drawn by a camera of its own over the world.
void BuildRunHud(engine::Scene& scene, VehicleController& vehicle);

}  // namespace game
