#include <ostream>
#include <tuple>

#include "engine/input/InputFeed.h"
#include "hud/FuelStages.h"
#include "hud/RunResults.h"
#include "run/VehicleController.h"
#include "scenes/Scenes.h"
#include "state/Names.h"
#include "state/PauseMenu.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace game;
using engine::GameObject;
using engine::Scene;

enum class PauseBy { Tap, Key, FocusLoss };

void PrintTo(PauseBy by, std::ostream* out) {
  *out << (by == PauseBy::Tap ? "tap" : by == PauseBy::Key ? "key" : "focus-loss");
}

// Frames are counted from the first one in which the run's end holds: before frame 0 runs, the
// fuel is gone and the vehicle stands still. A pause acts in frame `pauseFrame`: the release of
// a tap on the pause button, the pause key going down, or the first frame after the game lost
// the focus.
struct PauseCase {
  PauseBy by;
  int pauseFrame;
};

constexpr int kFirstFrame = -3;
constexpr int kLastFrame = 3;
// Far more than the reveal delay and a resume take.
constexpr int kPlayOnFrames = 600;

// A pause near the end of a run, then play going on (resume tapped whenever the pause menu
// shows) until the results show and the run's best is stored. Whatever happens, game time
// never stands still without the pause menu on the screen.
class PauseAtRunEndFixture : public testing_support::GameFixture {
 protected:
  void PlayCase(const PauseCase& c) {
    for (int frame = kFirstFrame; frame <= kLastFrame; ++frame) {
      if (frame == 0) EndRunNow();
      FeedPause(c, frame);
      Step();
      Watch();
    }
    PlayOnUntilResults();
  }

  void FeedPause(const PauseCase& c, int frame) {
    const engine::Camera& camera = *menu_->buttonCamera;
    if (c.by == PauseBy::Tap && frame == c.pauseFrame - 1) PressOn(0, camera, *menu_->pauseButton);
    if (c.by == PauseBy::Tap && frame == c.pauseFrame) ReleaseOn(0, camera, *menu_->pauseButton);
    if (c.by == PauseBy::Key && frame == c.pauseFrame) KeyDown(PauseKey);
    if (c.by == PauseBy::Key && frame == c.pauseFrame + 1) KeyUp(PauseKey);
    if (c.by == PauseBy::FocusLoss && frame == c.pauseFrame) engine::InputFeed::LoseFocus();
  }

  // Out of fuel and standing still: the run is over as soon as its end may be taken.
  virtual void EndRunNow() {
    FuelStages::FuelLeft = false;
    results_->vehicle->rigidbody()->SetVelocity({0.0f, 0.0f, 0.0f});
  }

  void PlayOnUntilResults() {
    for (int i = 0; i < kPlayOnFrames && !ResultsKept(); ++i) {
      if (menu_->resumeButton->active()) {
        TapOn(*menu_->buttonCamera, *menu_->resumeButton);
      } else {
        Step();
      }
      Watch();
    }
    ASSERT_TRUE(results_->resultsShown) << "the run never showed its results";
    EXPECT_GT(results_->finalScore, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BestScoreKey), results_->finalScore);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(menu_->pauseButton->active());
  }

  bool ResultsKept() const {
    return results_->resultsShown &&
           engine::PlayerPrefs::GetInt(BestScoreKey) == results_->finalScore;
  }

  void Watch() {
    const bool menuShown = menu_->resumeButton->active();
    if (engine::Time::timeScale() == 0.0f && !menuShown) frozenWithoutMenu_ = true;
    if (menuShown) pauseMenuShown_ = true;
  }

  PauseMenu* menu_ = nullptr;
  RunResults* results_ = nullptr;
  bool frozenWithoutMenu_ = false;
  bool pauseMenuShown_ = false;
};

// The real run scene, with the vehicle landed and driving. Which of its scripts runs first in a
// frame is left open: a pause in the very frame the end holds may be taken or refused.
class RunScenePauseAtEndTest : public PauseAtRunEndFixture,
                               public testing::WithParamInterface<std::tuple<PauseBy, int>> {
 protected:
  void SetUp() override {
    RegisterScenes(scenes_);
    ASSERT_TRUE(engineRef().LoadScene(RunScene));
    menu_ = FindScript<PauseMenu>();
    results_ = FindScript<RunResults>();
    Step(90);
    ASSERT_GT(results_->vehicle->transform().position().x, 1.0f);
  }

  // The scripts of the run would keep the fuel and the drive going: all of it runs dry.
  void EndRunNow() override {
    FuelStages::FirstStageFuel = FuelStages::SecondStageFuel = FuelStages::ThirdStageFuel = 0.0f;
    VehicleController::DriveSpeed = 0.0f;
    PauseAtRunEndFixture::EndRunNow();
  }
};

TEST_P(RunScenePauseAtEndTest, APauseNearTheEndShowsTheMenuOrIsRefusedAndTheResultsFollow) {
  const PauseCase c{std::get<0>(GetParam()), std::get<1>(GetParam())};
  PlayCase(c);
  EXPECT_FALSE(frozenWithoutMenu_);
  if (c.pauseFrame != 0) {
    EXPECT_EQ(pauseMenuShown_, c.pauseFrame < 0);  // before the end it pauses, after it cannot
  }
}

INSTANTIATE_TEST_SUITE_P(EachFrameAroundTheEnd, RunScenePauseAtEndTest,
                         testing::Combine(testing::Values(PauseBy::Tap, PauseBy::Key,
                                                          PauseBy::FocusLoss),
                                          testing::Range(-2, 3)));

// A pause menu and a results screen alone, their scripts made to run in either order. The
// vehicle stands still from the start; the fuel runs out before frame 0.
class PauseAtRunEndOrderTest : public PauseAtRunEndFixture,
                               public testing::WithParamInterface<std::tuple<bool, PauseBy, int>> {
 protected:
  void BuildScene(bool pauseMenuFirst) {
    FuelStages::FuelLeft = true;
    Build([&](Scene& scene) {
      GameObject& first = scene.Create(pauseMenuFirst ? "PauseMenu" : "Results");
      GameObject& second = scene.Create(pauseMenuFirst ? "Results" : "PauseMenu");
      GameObject& menuObject = pauseMenuFirst ? first : second;
      GameObject& resultsObject = pauseMenuFirst ? second : first;
      auto& cameraObject = scene.Create("ButtonCamera");
      cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
      auto& camera = cameraObject.AddComponent<engine::Camera>();
      menu_ = &BuildPauseMenu(scene, menuObject, camera);
      results_ = &BuildResults(scene, resultsObject, camera);
    });
    Step(2);  // started, before the first frame of a case
  }

  PauseMenu& BuildPauseMenu(Scene& scene, GameObject& object, engine::Camera& camera) {
    auto& menu = object.AddComponent<PauseMenu>();
    menu.buttonCamera = &camera;
    menu.pauseButton = &Button(scene, nullptr, "PauseButton", {-5.0f, 3.0f});
    menu.pausePanel = &scene.Create("PausePanel");
    menu.resumeButton = &Button(scene, menu.pausePanel.get(), "ResumeButton", {-3.0f, 0.0f});
    menu.restartButton = &Button(scene, menu.pausePanel.get(), "RestartButton", {0.0f, 0.0f});
    menu.menuButton = &Button(scene, menu.pausePanel.get(), "MenuButton", {3.0f, 0.0f});
    return menu;
  }

  RunResults& BuildResults(Scene& scene, GameObject& object, engine::Camera& camera) {
    object.AddComponent<engine::Renderer>();
    auto& results = object.AddComponent<RunResults>();
    results.buttonCamera = &camera;
    results.vehicle = &scene.Create("Vehicle");
    results.vehicle->transform().SetPosition({10.0f, 0.0f, 0.0f});
    results.vehicle->AddComponent<engine::Rigidbody>().useGravity = false;
    results.resultsPanel = &scene.Create("ResultsPanel");
    results.menuButton = &Button(scene, results.resultsPanel.get(), "ToMenu", {-3.0f, -2.0f});
    results.upgradesButton =
        &Button(scene, results.resultsPanel.get(), "ToUpgrades", {0.0f, -2.0f});
    results.retryButton = &Button(scene, results.resultsPanel.get(), "Retry", {3.0f, -2.0f});
    results.watchButton = &Button(scene, results.resultsPanel.get(), "Watch", {5.0f, -2.0f});
    for (auto* label :
         {&results.scoreLabel1, &results.scoreLabel2, &results.bestLabel1, &results.bestLabel2}) {
      *label = &scene.Create("Label");
      (*label)->AddComponent<engine::Renderer>();
      (*label)->AddComponent<engine::TextMesh>();
    }
    results.newBestBadge = &scene.Create("NewBestBadge");
    results.newBestBadge->AddComponent<engine::Renderer>();
    results.newBestBadge->AddComponent<engine::ParticleEmitter>().emit = false;
    for (const char* name : {"Gauges", "Score", "Combo"}) {
      results.inRunObjects.push_back(&scene.Create(name));
    }
    results.inRunObjects.push_back(menu_->pauseButton);
    results.inRunObjects.push_back(menu_->pausePanel);
    return results;
  }

  static GameObject& Button(Scene& scene, GameObject* parent, const char* name, glm::vec2 at) {
    auto& button = scene.Create(name, parent);
    button.transform().SetPosition({at, 0.0f});
    button.AddComponent<engine::BoxCollider>().size = {2.0f, 1.0f, 1.0f};
    return button;
  }
};

TEST_P(PauseAtRunEndOrderTest, InTheFrameTheEndHoldsThePauseOrTheEndIsTakenFirst) {
  const auto [pauseMenuFirst, by, pauseFrame] = GetParam();
  BuildScene(pauseMenuFirst);
  PlayCase({by, pauseFrame});
  EXPECT_FALSE(frozenWithoutMenu_);
  // In the frame of the end, whichever script runs first decides: a pause taken first keeps
  // the run going until the player resumes; an end taken first hides the pause button.
  const bool pauseTaken = pauseFrame < 0 || (pauseFrame == 0 && pauseMenuFirst);
  EXPECT_EQ(pauseMenuShown_, pauseTaken);
}

INSTANTIATE_TEST_SUITE_P(BothScriptOrders, PauseAtRunEndOrderTest,
                         testing::Combine(testing::Bool(),
                                          testing::Values(PauseBy::Tap, PauseBy::Key,
                                                          PauseBy::FocusLoss),
                                          testing::Range(-2, 3)));

}  // namespace
