#pragma once

#include "engine/core/SceneRegistry.h"

namespace game {

/// The main menu: play, how to play, the settings panel, the link and the leaderboard.
void BuildMainMenuScene(engine::Scene& scene);

}  // namespace game
