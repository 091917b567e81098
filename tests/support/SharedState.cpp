/*
 * Assigns start values directly to static members of the run, HUD, menu and state classes. These
 * outlive any scene or engine, so without a reset one test's values would reach the next test in
 * the same process. The list is kept by hand: a static member added to one of these classes needs
 * its own line here.
 */
#include "tests/support/SharedState.h"

#include "hud/ComboHud.h"
#include "hud/FuelStages.h"
#include "hud/RunResults.h"
#include "menus/SceneLoader.h"
#include "menus/UpgradeEffects.h"
#include "run/FlipCounter.h"
#include "run/GhostRun.h"
#include "run/VehicleController.h"
#include "state/ButtonFocus.h"
#include "state/LeaderboardClient.h"
#include "state/PlayerControls.h"

namespace game {

void ResetSharedState() {
  SceneLoader::NextSceneName.clear();
  UpgradeEffects::FirstStageAcceleration = UpgradeEffects::SecondStageAcceleration =
      UpgradeEffects::ThirdStageAcceleration = UpgradeEffects::TopDriveSpeed = 0.0f;
  UpgradeEffects::FirstStageCapacity = UpgradeEffects::SecondStageCapacity =
      UpgradeEffects::ThirdStageCapacity = 0.0f;
  VehicleController::DriveSpeed = VehicleController::TiltInput = 0.0f;
  FuelStages::FirstStageFuel = FuelStages::SecondStageFuel = FuelStages::ThirdStageFuel = 0.0f;
  FuelStages::FuelLeft = FuelStages::ThrustOn = false;
  FlipCounter::FlipCombo = 0;
  ComboHud::ComboMeter = 0.0f;
  ComboHud::ComboShown = false;
  ComboHud::LandingGrade = 0;
  LeaderboardClient::LeaderboardAvailable = LeaderboardClient::AuthenticationRequested =
      LeaderboardClient::PlayerAuthenticated = LeaderboardClient::ScoreReportPending =
          LeaderboardClient::LeaderboardShowPending = false;
  PlayerControls::LastDevice = PlayerControls::Device::Touch;
  GhostRun::BestRunPoses.clear();
  // The one flag here that starts true.
  GhostRun::Shown = true;
  // Null detaches whatever an earlier test hooked up, as it does for WatchRun below.
  GhostRun::ShownChanged = nullptr;
  RunResults::WatchRun = nullptr;
  ButtonFocus::ReplayHint.clear();
}

}  // namespace game
