#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

/// The line a headless run prints at its end: "frames=N scene=NAME" and what the run did.
std::string RunSummary(engine::Engine& engine);

}  // namespace game
