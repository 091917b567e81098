// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace engine {
class Engine;
}

namespace game {

/// A hash of everything a run's future depends on: every rigid body's simulated pose and
/// velocities, the game time, the scripts' random generator, the class-wide values of the run
/// and where the course's sections stand. Two plays of one run agree on it frame by frame; the
/// first frame where they do not is where a replay left its run.
uint64_t RunStateHash(engine::Engine& engine);

}  // namespace game
