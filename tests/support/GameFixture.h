#pragma once

#include "state/SharedState.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

/// The engine fixture with the game's class-wide variables back at their program-start values.
class GameFixture : public EngineFixture {
 protected:
  GameFixture() { game::ResetSharedState(); }
};

}  // namespace testing_support
