/*
 * Runs RunResults frame by frame in a small scene and checks everything from the end of a run to
 * the way out of the results. BuildResults makes and wires a fresh scene, EndRunAndReveal empties
 * the fuel and steps until the results show, and Press and Release each queue a touch and run one
 * frame. The fuel flag, the pending report, the next scene's name and the watch callback are
 * static and outlive a scene, so a test that builds several scenes has to reset those it checks.
 */
#include "hud/RunResults.h"

#include <string>
#include <vector>

#include "engine/core/CallbackGuard.h"
#include "hud/FuelStages.h"
#include "menus/SceneLoader.h"
#include "state/LeaderboardClient.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/FrameLengthFixture.h"

namespace {

using namespace engine;
using game::FuelStages;
using game::LeaderboardClient;
using game::RunResults;
using game::SceneLoader;
using testing_support::FaultyFileSystem;

constexpr const char* kTick = "tick";
constexpr const char* kNewBest = "new_best";
constexpr const char* kButton = "button";
constexpr int kBadgeBurst = 6;
const glm::vec3 kResultsPosition{2.0f, 3.0f, 0.0f};
// A spot of the screen where no button lies.
const glm::vec2 kNowhere{1200.0f, 60.0f};

// The results object (with a child of its own) and its panel holding the three buttons, four
// labels, the new-best badge, six in-run objects each with a child, and a vehicle with a child
// held in place by a rigid body without gravity. The loading scene can be loaded.
class RunResultsTest : public testing_support::FrameLengthFixture {
 protected:
  void SetUp() override {
    // This loading scene holds a plain object and no SceneLoader, so a test that leaves the
    // results comes to rest here and can check the scene's name.
    scenes_.Register(game::LoadingScene, [](Scene& scene) { scene.Create("Loading"); });
    PlayerPrefs::TrySetInt(game::SoundEffectsKey, 1);
  }

  // Built with fuel left; a test ends the run by emptying it.
  void BuildResults(float vehicleX, float velocityX = 0.0f) {
    // The flag is static and still false after an earlier run in the same test; left so, a
    // standing vehicle would end the new run in its first frame.
    FuelStages::FuelLeft = true;
    // The old pointers belong to the previous scene, and Wire would otherwise hand them to the new
    // results object.
    inRun_.clear();
    Build([&](Scene& scene) {
      auto& cameraObject = scene.Create("ButtonCamera");
      cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
      camera_ = &cameraObject.AddComponent<Camera>();
      BuildVehicle(scene, vehicleX, velocityX);
      auto& resultsObject = scene.Create("Results");
      resultsObject.transform().SetPosition(kResultsPosition);
      resultsObject.AddComponent<Renderer>();
      results_ = &resultsObject.AddComponent<RunResults>();
      resultsChild_ = &scene.Create("ResultsBackdrop", &resultsObject);
      // Switched off by hand, so that finding it active after the reveal proves the reveal
      // switched it on.
      resultsChild_->SetActive(false);
      panel_ = &scene.Create("ResultsPanel");
      menu_ = &Button(scene, "MenuButton", {-3.0f, -2.0f}, menuButtonCollider_);
      upgrades_ = &Button(scene, "UpgradesButton", {0.0f, -2.0f}, true);
      retry_ = &Button(scene, "RetryButton", {3.0f, -2.0f}, true);
      watch_ = &Button(scene, "WatchButton", {5.0f, -2.0f}, true);
      for (int i = 0; i < 4; ++i) labels_[i] = &Label(scene, "Label" + std::to_string(i));
      BuildBadge(scene);
      for (int i = 0; i < 6; ++i) {
        auto& object = scene.Create("InRun" + std::to_string(i));
        scene.Create("InRunChild", &object);
        inRun_.push_back(&object);
      }
      // Wiring comes last because it copies the pointers that the lines above fill in.
      Wire();
    });
  }

  void BuildVehicle(Scene& scene, float x, float velocityX) {
    vehicle_ = &scene.Create("Vehicle");
    vehicle_->transform().SetPosition({x, 1.0f, 0.0f});
    auto& body = vehicle_->AddComponent<Rigidbody>();
    body.useGravity = false;
    body.SetVelocity({velocityX, 0.0f, 0.0f});
    vehicleChild_ = &scene.Create("Wheel", vehicle_);
  }

  void BuildBadge(Scene& scene) {
    badge_ = &scene.Create("NewBestBadge");
    badge_->AddComponent<Renderer>().enabled = false;
    auto& emitter = badge_->AddComponent<ParticleEmitter>();
    emitter.emit = false;
    // Equal minimum and maximum take chance out of the burst: one emission gives exactly 6
    // particles, and a second one would show in the count.
    emitter.minEmission = emitter.maxEmission = static_cast<float>(kBadgeBurst);
    emitter.minEnergy = emitter.maxEnergy = 100.0f;  // alive long enough to be counted
  }

  GameObject& Button(Scene& scene, const char* name, glm::vec2 at, bool withCollider) {
    auto& button = scene.Create(name, panel_);
    button.transform().SetPosition({at, 0.0f});
    // Each box is 2 wide around its centre. The retry button covers x from 2 to 4 and the watch
    // button from 4 to 6, so a touch at a centre falls on one button only.
    if (withCollider) button.AddComponent<BoxCollider>().size = {2.0f, 1.0f, 1.0f};
    return button;
  }

  static GameObject& Label(Scene& scene, const std::string& name) {
    auto& label = scene.Create(name);
    label.AddComponent<Renderer>();
    label.AddComponent<TextMesh>();
    return label;
  }

  void Wire() {
    results_->menuButton = menu_;
    results_->upgradesButton = upgrades_;
    results_->retryButton = retry_;
    results_->watchButton = watch_;
    // Labels 0 and 1 are the score pair, 2 and 3 the best pair; ScoreText and BestText rely on the
    // same indexes.
    results_->scoreLabel1 = labels_[0];
    results_->scoreLabel2 = labels_[1];
    results_->bestLabel1 = labels_[2];
    results_->bestLabel2 = labels_[3];
    results_->buttonCamera = camera_;
    results_->vehicle = vehicle_;
    for (GameObject* object : inRun_) results_->inRunObjects.push_back(object);
    results_->newBestBadge = badge_;
    results_->tickSound = LoadAudioClip(kTick);
    results_->newBestSound = LoadAudioClip(kNewBest);
    results_->buttonSound = LoadAudioClip(kButton);
    results_->resultsPanel = panel_;
  }

  // Ends the run and steps up to the frame of the reveal.
  void EndRunAndReveal() {
    FuelStages::FuelLeft = false;
    // At 1/60 s a frame the 0.9 s delay runs out after about 54 frames. The limit of 120 turns a
    // reveal that never comes into a failure instead of an endless loop.
    for (int i = 0; i < 120 && !results_->resultsShown; ++i) Step();
    // A failed ASSERT leaves only this helper; the test that called it carries on.
    ASSERT_TRUE(results_->resultsShown);
  }

  std::string ScoreText() const {
    // Each read also checks that the two labels of the pair agree.
    EXPECT_EQ(labels_[0]->textMesh()->text, labels_[1]->textMesh()->text);
    return labels_[0]->textMesh()->text;
  }
  std::string BestText() const {
    EXPECT_EQ(labels_[2]->textMesh()->text, labels_[3]->textMesh()->text);
    return labels_[2]->textMesh()->text;
  }
  bool BadgeShown() const { return badge_->renderer()->enabled; }

  // Projects the button's world position through the button camera, so touches follow the layout
  // when it changes. It reads only the transform and therefore serves for a hidden button too.
  glm::vec2 OnScreen(const GameObject* button) const {
    return glm::vec2(camera_->WorldToScreenPoint(button->transform().position()));
  }
  void Press(glm::vec2 at) {
    Down(0, at.x, at.y);
    Step();
  }
  void Release(glm::vec2 at) {
    Up(0, at.x, at.y);
    Step();
  }

  // Read while the scene is being built, so a test must change it before it calls BuildResults.
  bool menuButtonCollider_ = true;
  // These pointers refer to the latest scene and are replaced by each BuildResults; a copy taken
  // before a rebuild must not be used after it.
  Camera* camera_ = nullptr;
  RunResults* results_ = nullptr;
  GameObject* resultsChild_ = nullptr;
  GameObject* panel_ = nullptr;
  GameObject* menu_ = nullptr;
  GameObject* upgrades_ = nullptr;
  GameObject* retry_ = nullptr;
  GameObject* watch_ = nullptr;
  GameObject* labels_[4] = {};
  GameObject* badge_ = nullptr;
  GameObject* vehicle_ = nullptr;
  GameObject* vehicleChild_ = nullptr;
  std::vector<GameObject*> inRun_;
};

TEST_F(RunResultsTest, StartHidesTheResultsAndShowsTheStoredBest) {
  PlayerPrefs::TrySetInt(game::BestScoreKey, 12345);
  BuildResults(10.0f);
  Step();
  // Only the renderer is off. The object itself stays active, as its component still has to notice
  // the end of the run.
  EXPECT_FALSE(results_->gameObject().renderer()->enabled);
  EXPECT_TRUE(results_->gameObject().active());
  EXPECT_FALSE(panel_->active());
  EXPECT_FALSE(menu_->active() || upgrades_->active() || retry_->active());
  EXPECT_EQ(BestText(), "12,345");
  EXPECT_EQ(results_->previousBest, 12345);
  EXPECT_EQ(results_->revealDelay, 2.0f);
  EXPECT_FALSE(results_->runOver);
  EXPECT_FALSE(results_->resultsShown);
}

TEST_F(RunResultsTest, TheRunEndsOnlyWithNoFuelLeftAndTheVehicleStopped) {
  struct Case {
    bool fuelLeft;
    float velocityX;
    bool ends;
  };
  // The limit is strict and the velocity keeps its sign: 0.1 still counts as moving, 0.09 as
  // stopped, and -3 as stopped however fast the vehicle rolls back.
  const Case cases[] = {
      {true, 0.0f, false},  {true, -3.0f, false}, {false, 0.5f, false},
      {false, 0.1f, false}, {false, 0.09f, true}, {false, -3.0f, true},  // rolling back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fuelLeft << " " << c.velocityX);
    BuildResults(10.0f, c.velocityX);
    FuelStages::FuelLeft = c.fuelLeft;
    Step();
    EXPECT_EQ(results_->runOver, c.ends);
    for (int i = 0; i < 6; ++i) {
      // The first five in-run objects are hidden and the sixth, index 5, stays; each child goes
      // the way of its parent.
      const bool hidden = c.ends && i < 5;
      EXPECT_EQ(inRun_[i]->active(), !hidden) << i;
      EXPECT_EQ(inRun_[i]->transform().Find("InRunChild")->gameObject().active(), !hidden) << i;
    }
    if (c.ends) {
      // The end of the run replaces the 2 s set at start with 0.9 s, and the frame that detects it
      // already takes off its own 1/60 s.
      EXPECT_FLOAT_EQ(results_->revealDelay, 0.9f - 1.0f / 60.0f);
    } else {
      Step(150);  // longer than the delay set at start
      EXPECT_FALSE(results_->resultsShown);
    }
  }
}

TEST_F(RunResultsTest, AVehicleOutOfFuelEndsTheRunOnceItSlows) {
  BuildResults(10.0f, 2.0f);
  FuelStages::FuelLeft = false;
  Step(30);
  EXPECT_FALSE(results_->runOver);
  vehicle_->rigidbody()->SetVelocity({0.05f, 0.0f, 0.0f});
  Step();
  EXPECT_TRUE(results_->runOver);
}

// The pause menu is part of what the end of the run hides, and the reveal waits on game time.
TEST_F(RunResultsTest, WhileTheGameIsPausedTheRunDoesNotEnd) {
  BuildResults(10.0f);
  Step();
  Time::SetTimeScale(0.0f);
  FuelStages::FuelLeft = false;
  // At normal speed 150 frames are 2.5 s, longer than either delay, so a run that ended despite
  // the pause would have shown by now.
  Step(150);
  EXPECT_FALSE(results_->runOver);
  for (GameObject* object : inRun_) EXPECT_TRUE(object->active()) << object->name();
  Time::SetTimeScale(1.0f);
  Step();
  EXPECT_TRUE(results_->runOver);
  EXPECT_FALSE(inRun_[4]->active());
  // Exactly one frame is gone from the 0.9 s, so none of the paused frames was counted.
  EXPECT_FLOAT_EQ(results_->revealDelay, 0.9f - 1.0f / 60.0f);
}

TEST_F(RunResultsTest, TheRevealComesInTheFrameWhoseSummedFrameTimesReachTheDelay) {
  struct Case {
    double frameSeconds;
    int revealFrame;  // counting the frame that detects the end
  };
  // These frame lengths are exact in binary, so their sums carry no rounding. At 0.125 s seven
  // frames give 0.875, short of 0.9, and the eighth gives 1.0.
  const Case cases[] = {{0.5, 2}, {0.25, 4}, {0.125, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameSeconds);
    RestartWithFrameSeconds(c.frameSeconds);
    BuildResults(10.0f);
    // This frame still has fuel and is not counted. The next one is frame 1, which detects the end
    // and also takes its length off the delay.
    Step();
    FuelStages::FuelLeft = false;
    Step(c.revealFrame - 1);
    EXPECT_FALSE(results_->resultsShown);
    EXPECT_FALSE(panel_->active());
    Step();
    EXPECT_TRUE(results_->resultsShown);
  }
}

TEST_F(RunResultsTest, TheRevealShowsTheResultsHidesTheVehicleStoresTheBestAndAsksForAReport) {
  PlayerPrefs::TrySetInt(game::BestScoreKey, 500);
  BuildResults(100.5f);
  EndRunAndReveal();
  EXPECT_TRUE(results_->gameObject().renderer()->enabled);
  EXPECT_TRUE(resultsChild_->active());
  EXPECT_TRUE(panel_->active() && menu_->active() && upgrades_->active() && retry_->active());
  EXPECT_FALSE(vehicle_->active());
  EXPECT_FALSE(vehicleChild_->active());
  // 9 times 100.5 is 904.5, and the half is dropped.
  EXPECT_EQ(results_->finalScore, 904);
  EXPECT_EQ(PlayerPrefs::GetInt(game::BestScoreKey), 904);
  EXPECT_TRUE(LeaderboardClient::ScoreReportPending);
  // One frame at 700 points a second adds 11.67, shown as 11.
  EXPECT_EQ(ScoreText(), "11");  // the count starts in the reveal frame
  Step(120);
  EXPECT_EQ(BestText(), "500");  // the best as it stood when the run began
  EXPECT_EQ(ScoreText(), "904");
}

TEST_F(RunResultsTest, TheScoreCountsUpWithATickAndCelebratesOnceWhenItPassesTheBest) {
  PlayerPrefs::TrySetInt(game::BestScoreKey, 500);
  BuildResults(100.5f);
  EndRunAndReveal();
  int previous = 0;
  int frames = 0;
  // The limit on frames ends the loop if the count sticks below 904.
  while (results_->shownScore < 904 && frames < 200) {
    const int shown = results_->shownScore;
    EXPECT_GE(shown, previous);
    EXPECT_LE(shown, 904);
    // Badge and sound belong to the very frame in which the shown score first passes 500, not to
    // the end of the count.
    EXPECT_EQ(BadgeShown(), shown > 500) << shown;
    EXPECT_EQ(PlayCount(kNewBest), shown > 500 ? 1 : 0) << shown;
    previous = shown;
    Step();
    ++frames;
  }
  // 904 points at 700 a second take 78 frames of 1/60 s, each with its tick.
  EXPECT_EQ(frames, 77);
  // The reveal frame made the first step and the loop the other 77. After 77 steps the count is at
  // 898; the 78th would reach 910 and is held at 904.
  EXPECT_EQ(PlayCount(kTick), 78);
  Step(30);
  EXPECT_EQ(PlayCount(kTick), 78);
  EXPECT_EQ(PlayCount(kNewBest), 1);
  EXPECT_EQ(badge_->particleEmitter()->particleCount(), kBadgeBurst);
  EXPECT_TRUE(BadgeShown());
  for (const auto& sound : backend_.sounds()) {
    EXPECT_EQ(sound.position, kResultsPosition);
    EXPECT_EQ(sound.volume, 1.0f);
  }
}

TEST_F(RunResultsTest, TheScoreIsNineTimesTheVehicleXAndOnlyABetterOneIsStored) {
  struct Case {
    float vehicleX;
    int storedBest;
    int score;
    const char* text;
    int storedAfter;
    bool newBest;
  };
  // Equalling the best is not beating it: 904 against 904 stores nothing new and shows no badge.
  // An x of -2.5 gives -22.5, shown as -22, which does not beat a best of 0.
  const Case cases[] = {
      {100.5f, 0, 904, "904", 904, true},  // first run
      {100.5f, 904, 904, "904", 904, false}, {100.5f, 2000, 904, "904", 2000, false},
      {-2.5f, 0, -22, "-22", 0, false},      {0.0f, 0, 0, "0", 0, false},
      {50.0f, 100, 450, "450", 450, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vehicleX);
    PlayerPrefs::TrySetInt(game::BestScoreKey, c.storedBest);
    // Still true from the case before, which would hide a report that was never asked for.
    LeaderboardClient::ScoreReportPending = false;
    backend_.ClearSounds();
    BuildResults(c.vehicleX);
    EndRunAndReveal();
    // 904 points need 78 frames, so 200 leave room for a second celebration to show up in the
    // counts below.
    Step(200);
    EXPECT_EQ(results_->finalScore, c.score);
    EXPECT_EQ(ScoreText(), c.text);
    EXPECT_EQ(PlayerPrefs::GetInt(game::BestScoreKey), c.storedAfter);
    EXPECT_TRUE(LeaderboardClient::ScoreReportPending);  // also when the best stands
    EXPECT_EQ(BadgeShown(), c.newBest);
    EXPECT_EQ(PlayCount(kNewBest), c.newBest ? 1 : 0);
    EXPECT_EQ(badge_->particleEmitter()->particleCount(), c.newBest ? kBadgeBurst : 0);
  }
}

TEST_F(RunResultsTest, AScoreOfZeroOrBelowShowsAtOnceWithoutATick) {
  for (const float x : {0.0f, -2.5f}) {
    SCOPED_TRACE(x);
    backend_.ClearSounds();
    BuildResults(x);
    EndRunAndReveal();
    // Checked in the reveal frame itself, before any further step, because there is nothing to
    // count up to.
    EXPECT_EQ(results_->shownScore, results_->finalScore);
    EXPECT_EQ(ScoreText(), x == 0.0f ? "0" : "-22");
    Step(10);
    EXPECT_EQ(PlayCount(kTick), 0);
  }
}

TEST_F(RunResultsTest, ATouchAnywhereEndsTheCountAtTheNextFrame) {
  BuildResults(100.5f);
  EndRunAndReveal();
  Step(5);
  // With the reveal frame and the five steps this is the seventh frame of the count, at roughly 81
  // points. The press does not finish the count in its own frame; the next one jumps to the end.
  Press(kNowhere);
  EXPECT_LT(results_->shownScore, 904);
  Step();
  EXPECT_EQ(results_->shownScore, 904);
  EXPECT_EQ(ScoreText(), "904");
  Release(kNowhere);
  Step();
  EXPECT_EQ(PlayCount(kButton), 0);
  EXPECT_TRUE(SceneLoader::NextSceneName.empty());
  EXPECT_EQ(engineRef().sceneName(), "TestScene");
}

TEST_F(RunResultsTest, EachButtonLeadsThroughTheLoadingSceneAlsoDuringTheCount) {
  const char* const targets[] = {game::MainMenuScene, game::UpgradesScene, game::RunScene};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(targets[i]);
    // The name left by the round before would fail the check that a press alone chooses no scene.
    SceneLoader::NextSceneName.clear();
    backend_.ClearSounds();
    BuildResults(100.5f);
    EndRunAndReveal();
    // Taken after the rebuild, since the members now point at new buttons. The order must match
    // that of the targets.
    GameObject* const buttons[] = {menu_, upgrades_, retry_};
    Press(OnScreen(buttons[i]));
    EXPECT_EQ(PlayCount(kButton), 1);
    EXPECT_TRUE(SceneLoader::NextSceneName.empty());
    Release(OnScreen(buttons[i]));
    EXPECT_EQ(SceneLoader::NextSceneName, targets[i]);
    Step();
    EXPECT_EQ(engineRef().sceneName(), game::LoadingScene);
  }
}

// The watch button shows only where the program can play the run again, and a tap on it asks
// the program to, leaving the scene as it is.
TEST_F(RunResultsTest, TheWatchButtonShowsWhereARunCanBeWatchedAndAsksForIt) {
  BuildResults(100.5f);
  EndRunAndReveal();
  EXPECT_FALSE(watch_->active());
  Press(OnScreen(watch_));
  Release(OnScreen(watch_));
  EXPECT_EQ(PlayCount(kButton), 0);

  int asked = 0;
  RunResults::WatchRun = [&] { ++asked; };
  BuildResults(100.5f);
  EndRunAndReveal();
  EXPECT_TRUE(watch_->active());
  Press(OnScreen(watch_));
  EXPECT_EQ(PlayCount(kButton), 1);
  EXPECT_EQ(asked, 0);
  Release(OnScreen(watch_));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(SceneLoader::NextSceneName.empty());
  // The callback refers to a local of this test and would outlive it; left set, it would also make
  // the watch button appear in later tests.
  RunResults::WatchRun = nullptr;
}

TEST_F(RunResultsTest, ATouchClicksWhereItBeginsAndActsWhereItEnds) {
  BuildResults(100.5f);
  EndRunAndReveal();
  Press(OnScreen(menu_));
  // The finger slides from one button to another before it lifts: the single click comes from the
  // press, the scene from the button under the release.
  Move(0, OnScreen(retry_).x, OnScreen(retry_).y);
  Release(OnScreen(retry_));
  EXPECT_EQ(PlayCount(kButton), 1);
  EXPECT_EQ(SceneLoader::NextSceneName, game::RunScene);
}

TEST_F(RunResultsTest, AButtonWithoutAColliderIsNotTakenForATouchOnNothing) {
  // Without a collider the menu button has nothing for a touch to match, and a touch on an empty
  // spot finds nothing either. The two must not be taken for a match that leads to the main menu.
  menuButtonCollider_ = false;
  BuildResults(100.5f);
  EndRunAndReveal();
  Press(kNowhere);
  Release(kNowhere);
  Step();
  EXPECT_EQ(PlayCount(kButton), 0);
  EXPECT_TRUE(SceneLoader::NextSceneName.empty());
  EXPECT_EQ(engineRef().sceneName(), "TestScene");
}

TEST_F(RunResultsTest, ABestTheStoreRefusesIsStillKeptCountedAndReported) {
  disk_.Fail(FaultyFileSystem::Step::Open, std::errc::no_space_on_device, true);
  RelaunchOnFaultyDisk();
  // The test compares with the count as it stood, which need not be 0.
  const int errorsBefore = engine::CallbackErrorCount();
  BuildResults(100.5f);
  // Capturing starts before the reveal because the best is stored in that frame, and the message
  // about the failed save goes to stderr.
  testing::internal::CaptureStderr();
  EndRunAndReveal();
  Step(120);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("could not save"), std::string::npos);
  EXPECT_EQ(engine::CallbackErrorCount(), errorsBefore);
  EXPECT_TRUE(LeaderboardClient::ScoreReportPending);
  EXPECT_EQ(PlayerPrefs::GetInt(game::BestScoreKey), 904);  // kept in memory for a later write
  EXPECT_EQ(ScoreText(), "904");
  EXPECT_EQ(PlayCount(kNewBest), 1);
}

}  // namespace
