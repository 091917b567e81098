#pragma once

#include "engine/Scripting.h"

namespace game {

class VehicleController;

/// The heads-up display of the run, drawn by a camera of its own over the world: fuel gauges,
/// score, the flip combo (whose trail of sparks follows the vehicle).
void BuildRunHud(engine::Scene& scene, VehicleController& vehicle, engine::GameObject& comboTrail);

}  // namespace game
