/*
 * Loads the run scene and reads the list of items that the HUD camera draws in a frame, to see the
 * veil and the named pieces of a panel in it. SetUp finds the pause menu and the results script;
 * each test then brings its panel up through play, by a tap on the pause button or by a run left
 * without fuel. The comparison goes by object ids taken from the scene's tree, so it needs a frame
 * drawn after the panel appeared.
 */
#include <set>
#include <string>
#include <vector>

#include "hud/FuelStages.h"
#include "hud/RunResults.h"
#include "run/VehicleController.h"
#include "scenes/Scenes.h"
#include "state/PauseMenu.h"
#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace game;
using engine::GameObject;

// The run scene's pause menu and results screen as a frame draws them.
class RunPanelsTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    RegisterScenes(scenes_);
    ASSERT_TRUE(engineRef().LoadScene(RunScene));
    menu_ = FindScript<PauseMenu>();
    results_ = FindScript<RunResults>();
    Step(90);
  }

  const std::vector<engine::DrawItem>& HudItems() const {
    const std::string& hud = menu_->buttonCamera->gameObject().name();
    for (const auto& pass : frame().passes) {
      if (pass.cameraName == hud) return pass.items;
    }
    ADD_FAILURE() << "no pass of the HUD camera";
    // Static, because the caller gets a reference that must outlive this call.
    static const std::vector<engine::DrawItem> none;
    return none;
  }

  // Leaves out the object itself, so the veil's own id never counts as a piece of its panel.
  static void AddDescendants(const GameObject& object, std::set<int>& ids) {
    for (const engine::Transform* child : object.transform().children()) {
      ids.insert(child->gameObject().instanceId());
      AddDescendants(child->gameObject(), ids);
    }
  }

  // The veil on `veiled` comes first in the HUD's pass of all that the panel draws, and the
  // named pieces are among what it draws.
  void ExpectVeilDrawnFirst(const GameObject& veiled, const std::vector<std::string>& pieces) {
    const auto& items = HudItems();
    std::set<int> panel;
    // Both panels have a "PanelBack" and a "MenuButton"; ids keep the pieces of one from passing
    // for those of the other.
    AddDescendants(veiled, panel);
    int veil = -1;
    std::set<std::string> drawnAfter;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      if (items[i].objectId == veiled.instanceId() && veil < 0) veil = i;
      if (!panel.contains(items[i].objectId)) continue;
      EXPECT_GT(i, veil) << items[i].objectName << " is drawn under the veil";
      drawnAfter.insert(items[i].objectName);
    }
    ASSERT_GE(veil, 0) << "the veil is not drawn";
    for (const std::string& piece : pieces) EXPECT_TRUE(drawnAfter.contains(piece)) << piece;
  }

  PauseMenu* menu_ = nullptr;
  RunResults* results_ = nullptr;
};

TEST_F(RunPanelsTest, ThePausePanelIsDrawnOverItsVeil) {
  TapOn(*menu_->buttonCamera, *menu_->pauseButton);
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  ExpectVeilDrawnFirst(*menu_->pausePanel,
                       {"PanelBack", "PanelTitle", "ResumeButton", "RestartButton", "MenuButton"});
}

TEST_F(RunPanelsTest, TheResultsPanelIsDrawnOverItsVeil) {
  FuelStages::FirstStageFuel = FuelStages::SecondStageFuel = FuelStages::ThirdStageFuel = 0.0f;
  VehicleController::DriveSpeed = 0.0f;
  // The body keeps a velocity apart from DriveSpeed, so both are set to zero.
  results_->vehicle->rigidbody()->SetVelocity({0.0f, 0.0f, 0.0f});
  // The badge is among the expected pieces, so the wait is for the celebration and not just for
  // the panel; 600 frames bound it.
  for (int i = 0; i < 600 && !results_->newBestCelebrated; ++i) Step();
  ASSERT_TRUE(results_->newBestCelebrated);
  ExpectVeilDrawnFirst(results_->gameObject(),
                       {"PanelBack", "PanelTitle", "ScoreTag", "FinalScore", "FinalScoreShadow",
                        "BestTag", "BestSoFar", "BestSoFarShadow", "MenuButton", "UpgradesButton",
                        "RetryButton", "NewBestBadge"});
}

}  // namespace
