#pragma once

#include "engine/Scripting.h"
#include "scenes/HudBuilder.h"

namespace game {

/// The pause button and menu, and the results screen that ends the run, on the run's HUD.
void BuildRunPanels(engine::Scene& scene, const RunHud& hud, engine::GameObject& vehicle);

}  // namespace game
