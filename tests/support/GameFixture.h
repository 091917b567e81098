#pragma once

#include "engine/services/LeaderboardService.h"
#include "state/SharedState.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

/// The engine fixture with the game's class-wide variables back at their program-start values
/// and no leaderboard service installed.
class GameFixture : public EngineFixture {
 protected:
  GameFixture() {
    game::ResetSharedState();
    engine::Leaderboard::Install(nullptr);
  }
  ~GameFixture() override { engine::Leaderboard::Install(nullptr); }
};

}  // namespace testing_support
