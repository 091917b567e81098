#pragma once

#include <memory>

#include "engine/services/LeaderboardService.h"
#include "state/PersistentKeys.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SharedState.h"

namespace testing_support {

/// The engine fixture with the game's class-wide variables back at their program-start values,
/// no leaderboard service installed, and the settings store set up as the program sets it up.
class GameFixture : public EngineFixture {
 protected:
  GameFixture() {
    game::ResetSharedState();
    engine::Leaderboard::Install(nullptr);
    SetUpStore();
  }
  ~GameFixture() override { engine::Leaderboard::Install(nullptr); }

  /// Ends the engine and starts a new one on the same data folder, as a relaunch would.
  void Relaunch() {
    EngineFixture::Relaunch();
    SetUpStore();
  }
  void RelaunchOnFaultyDisk() {
    EngineFixture::RelaunchOnFaultyDisk();
    SetUpStore();
  }

 private:
  void SetUpStore() { game::SetUpStore(engineRef().prefs()); }
};

}  // namespace testing_support
