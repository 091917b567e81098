#include "state/PauseMenu.h"

#include <string>

#include "engine/input/InputFeed.h"
#include "menus/SceneLoader.h"
#include "state/Names.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace engine;
using game::PauseMenu;
using game::SceneLoader;

constexpr const char* kClick = "click";
const glm::vec3 kMenuPosition{1.0f, 2.0f, 0.0f};
// A spot of the screen where no button lies.
const glm::vec2 kNowhere{1200.0f, 60.0f};

// The pause button at the top left and, inside the panel, resume, restart and menu in a row,
// seen by a camera 10 units in front of them. The loading scene can be loaded.
class PauseMenuTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    scenes_.Register(game::LoadingScene, [](Scene& scene) { scene.Create("Loading"); });
  }

  void BuildMenu() {
    Build([&](Scene& scene) {
      auto& cameraObject = scene.Create("ButtonCamera");
      cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
      camera_ = &cameraObject.AddComponent<Camera>();
      auto& menuObject = scene.Create("PauseMenu");
      menuObject.transform().SetPosition(kMenuPosition);
      menu_ = &menuObject.AddComponent<PauseMenu>();
      pause_ = &Button(scene, nullptr, "PauseButton", {-6.0f, 4.0f}, pauseButtonCollider_);
      panel_ = &scene.Create("PausePanel");
      panelBackdrop_ = &scene.Create("PanelBackdrop", panel_);
      resume_ = &Button(scene, panel_, "ResumeButton", {-3.0f, 0.0f}, true);
      restart_ = &Button(scene, panel_, "RestartButton", {0.0f, 0.0f}, true);
      mainMenu_ = &Button(scene, panel_, "MenuButton", {3.0f, 0.0f}, true);
      menu_->pauseButton = pause_;
      menu_->resumeButton = resume_;
      menu_->restartButton = restart_;
      menu_->menuButton = mainMenu_;
      menu_->pausePanel = panel_;
      menu_->buttonCamera = camera_;
      menu_->clickSound = LoadAudioClip(kClick);
    });
    Step();
  }

  static GameObject& Button(Scene& scene, GameObject* parent, const char* name, glm::vec2 at,
                            bool withCollider) {
    auto& button = scene.Create(name, parent);
    button.transform().SetPosition({at, 0.0f});
    if (withCollider) button.AddComponent<BoxCollider>().size = {2.0f, 1.0f, 1.0f};
    return button;
  }

  glm::vec2 OnScreen(const GameObject* button) const {
    return glm::vec2(camera_->WorldToScreenPoint(button->transform().position()));
  }
  void Press(glm::vec2 at, int finger = 0) {
    Down(finger, at.x, at.y);
    Step();
  }
  void Release(glm::vec2 at, int finger = 0) {
    Up(finger, at.x, at.y);
    Step();
  }
  void Tap(const GameObject* button) {
    Press(OnScreen(button));
    Release(OnScreen(button));
  }
  void TapPauseKey() {
    KeyDown(game::PauseKey);
    Step();
    KeyUp(game::PauseKey);
    Step();
  }

  bool PanelShown() const {
    return panel_->active() && panelBackdrop_->active() && resume_->active() &&
           restart_->active() && mainMenu_->active();
  }
  bool PanelHidden() const {
    return !panel_->active() && !panelBackdrop_->active() && !resume_->active() &&
           !restart_->active() && !mainMenu_->active();
  }
  void ExpectRunning() const {
    EXPECT_TRUE(pause_->active());
    EXPECT_TRUE(PanelHidden());
    EXPECT_EQ(Time::timeScale(), 1.0f);
  }
  void ExpectPaused() const {
    EXPECT_FALSE(pause_->active());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Time::timeScale(), 0.0f);
  }

  bool pauseButtonCollider_ = true;
  Camera* camera_ = nullptr;
  PauseMenu* menu_ = nullptr;
  GameObject* pause_ = nullptr;
  GameObject* panel_ = nullptr;
  GameObject* panelBackdrop_ = nullptr;
  GameObject* resume_ = nullptr;
  GameObject* restart_ = nullptr;
  GameObject* mainMenu_ = nullptr;
};

TEST_F(PauseMenuTest, TheRunStartsUnpausedWhateverTimeScaleTheLastSceneLeft) {
  Time::SetTimeScale(0.0f);
  BuildMenu();
  ExpectRunning();
}

TEST_F(PauseMenuTest, ThePauseButtonFreezesGameTimeAndResumeRestoresIt) {
  BuildMenu();
  Press(OnScreen(pause_));
  ExpectRunning();  // a press only clicks
  Release(OnScreen(pause_));
  ExpectPaused();
  Step();
  EXPECT_EQ(Time::deltaTime(), 0.0f);

  Tap(resume_);
  ExpectRunning();
  Step();
  EXPECT_GT(Time::deltaTime(), 0.0f);
  EXPECT_EQ(PlayCount(kClick), 2);
  EXPECT_TRUE(SceneLoader::NextSceneName.empty());
}

TEST_F(PauseMenuTest, APressClicksOnceAtTheMenuWithTheSoundSettingAsVolume) {
  BuildMenu();
  for (const int setting : {0, 1}) {
    SCOPED_TRACE(setting);
    backend_.ClearSounds();
    PlayerPrefs::TrySetInt(game::SoundEffectsKey, setting);
    Press(OnScreen(pause_));
    Step(5);  // held: no further clicks
    ASSERT_EQ(backend_.sounds().size(), 1u);
    EXPECT_EQ(backend_.sounds()[0].clip, kClick);
    EXPECT_EQ(backend_.sounds()[0].volume, static_cast<float>(setting));
    EXPECT_EQ(backend_.sounds()[0].position, kMenuPosition);
    Move(0, kNowhere.x, kNowhere.y);
    Release(kNowhere);  // released off the button: no pause
    ExpectRunning();
  }
}

TEST_F(PauseMenuTest, EveryTouchOfAFrameIsHandled) {
  BuildMenu();
  Down(0, kNowhere.x, kNowhere.y);
  Down(1, OnScreen(pause_).x, OnScreen(pause_).y);
  Down(2, OnScreen(pause_).x, OnScreen(pause_).y);
  Step();
  EXPECT_EQ(PlayCount(kClick), 2);
  Release(OnScreen(pause_), 2);
  ExpectPaused();
}

TEST_F(PauseMenuTest, ATouchClicksWhereItBeginsAndActsWhereItEnds) {
  BuildMenu();
  Tap(pause_);
  Press(OnScreen(resume_));
  Move(0, OnScreen(restart_).x, OnScreen(restart_).y);
  Release(OnScreen(restart_));
  EXPECT_EQ(PlayCount(kClick), 2);
  EXPECT_EQ(SceneLoader::NextSceneName, game::RunScene);
  ExpectPaused();  // resume, where the touch began, did nothing
}

TEST_F(PauseMenuTest, ATouchBegunOnALeavingButtonAndEndedOnResumeOnlyResumes) {
  BuildMenu();
  Tap(pause_);
  Press(OnScreen(restart_));
  Release(OnScreen(resume_));
  ExpectRunning();
  Step();
  EXPECT_TRUE(SceneLoader::NextSceneName.empty());
  EXPECT_EQ(engineRef().sceneName(), "TestScene");
}

TEST_F(PauseMenuTest, RestartAndMenuLeaveThroughTheLoadingSceneAndKeepTheTimeScale) {
  const char* const targets[] = {game::RunScene, game::MainMenuScene};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(targets[i]);
    BuildMenu();
    SceneLoader::NextSceneName.clear();
    Tap(pause_);
    Tap(i == 0 ? restart_ : mainMenu_);
    EXPECT_EQ(SceneLoader::NextSceneName, targets[i]);
    EXPECT_EQ(engineRef().sceneName(), "TestScene");  // the load comes at the next frame
    Step();
    EXPECT_EQ(engineRef().sceneName(), game::LoadingScene);
    EXPECT_EQ(Time::timeScale(), 0.0f);  // until the next run's pause menu starts
  }
}

TEST_F(PauseMenuTest, ATouchOnNothingClicksAndTriggersNothing) {
  // A pause button without a collider must not take the empty hit of a miss for its own.
  for (const bool pauseCollider : {true, false}) {
    SCOPED_TRACE(pauseCollider);
    pauseButtonCollider_ = pauseCollider;
    BuildMenu();
    Press(kNowhere);
    Release(kNowhere);
    ExpectRunning();
    EXPECT_EQ(PlayCount(kClick), 0);
  }

  pauseButtonCollider_ = true;
  BuildMenu();
  Tap(pause_);
  Press(kNowhere);
  Release(kNowhere);
  ExpectPaused();
  EXPECT_EQ(PlayCount(kClick), 1);
  EXPECT_TRUE(SceneLoader::NextSceneName.empty());
}

TEST_F(PauseMenuTest, ThePauseKeyTogglesAsAReleaseOnTheShownButtonWould) {
  BuildMenu();
  TapPauseKey();
  ExpectPaused();
  TapPauseKey();
  ExpectRunning();

  KeyDown(game::PauseKey);
  Step(10);  // held down: it acts once
  ExpectPaused();
  KeyUp(game::PauseKey);
  Step();
  Tap(resume_);  // the buttons and the key share one state
  ExpectRunning();
  TapPauseKey();
  Tap(resume_);
  ExpectRunning();
  EXPECT_EQ(PlayCount(kClick), 2);  // the key itself never clicks
}

TEST_F(PauseMenuTest, ThePauseKeyDoesNothingWhileNeitherButtonIsShown) {
  BuildMenu();
  pause_->SetActive(false);  // as when the results screen has hidden the run's display
  TapPauseKey();
  EXPECT_TRUE(PanelHidden());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The back keys and the gamepad's back and start buttons all work as the pause key does.
TEST_F(PauseMenuTest, EveryPauseKeyAndButtonTogglesAsThePauseKeyDoes) {
  struct Case {
    const char* name;
    void (*down)(std::string);
    void (*up)(std::string);
  };
  const Case cases[] = {{"escape", InputFeed::KeyDown, InputFeed::KeyUp},
                        {"backspace", InputFeed::KeyDown, InputFeed::KeyUp},
                        {"b", InputFeed::ButtonDown, InputFeed::ButtonUp},
                        {"start", InputFeed::ButtonDown, InputFeed::ButtonUp}};
  BuildMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool pausing : {true, false}) {
      c.down(c.name);
      Step();
      c.up(c.name);
      Step();
      if (pausing) {
        ExpectPaused();
      } else {
        ExpectRunning();
      }
    }
  }
  EXPECT_EQ(PlayCount(kClick), 0);
}

// Losing the focus pauses as a release on the pause button would: it never resumes, and once
// the run's end has hidden the pause button it does nothing.
TEST_F(PauseMenuTest, ALossOfFocusPausesAsThePauseButtonWouldAndNeverResumes) {
  BuildMenu();
  InputFeed::LoseFocus();
  Step();
  ExpectPaused();
  InputFeed::LoseFocus();
  Step(2);
  ExpectPaused();
  Tap(resume_);
  ExpectRunning();

  pause_->SetActive(false);
  InputFeed::LoseFocus();
  Step();
  EXPECT_TRUE(PanelHidden());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
