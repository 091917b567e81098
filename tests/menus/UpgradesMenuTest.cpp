/*
 * Drives the upgrades screen with simulated touches and checks its paging, button feedback and way
 * into the run. BuildMenu lays out a camera, three buttons and nine panels, wires them to an
 * UpgradesMenu and runs one frame; the tests then press and release fingers, stepping between to
 * let the menu react. Paging is read from the panels' active flags and selectedPanel, feedback
 * from button scales and recorded sounds, and a scene change from NextSceneName and the current
 * scene.
 */
#include "menus/UpgradesMenu.h"

#include <string>
#include <vector>

#include "menus/SceneLoader.h"
#include "state/Names.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace engine;
using game::SceneLoader;
using game::UpgradesMenu;
using testing_support::GameFixture;

constexpr glm::vec3 kPressed{1.1f, 1.1f, 1.1f};
constexpr glm::vec3 kUnit{1.0f, 1.0f, 1.0f};
// Buttons start at another size, to tell a restore to unit scale from a restore of the old size.
constexpr glm::vec3 kAuthored{0.8f, 0.8f, 0.8f};
// Away from the origin and from every button, so a click sound found here can only have been
// placed at the menu object.
constexpr glm::vec3 kMenuPosition{1.0f, -1.0f, 0.0f};
constexpr int kPanels = 8;

// The upgrades screen: play and the two arrows, eight panels each with a child that starts shown
// and one that starts hidden, and a ninth panel beyond the eight the screen pages through. The
// loading scene counts its loads and leads on to an empty run scene.
class UpgradesMenuTest : public GameFixture {
 protected:
  void SetUp() override {
    scenes_.Register(game::LoadingScene, [this](Scene& scene) {
      ++loadingScenes_;
      scene.Create("Loader").AddComponent<SceneLoader>();
    });
    scenes_.Register(game::RunScene, [](Scene& scene) { scene.Create("Vehicle"); });
  }

  void BuildMenu() {
    Build(
        [&](Scene& scene) {
          auto& cameraObject = scene.Create("Camera");
          cameraObject.SetTag(game::MainCameraTag);
          cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
          camera_ = &cameraObject.AddComponent<Camera>();

          auto& menuObject = scene.Create("Menu");
          menuObject.transform().SetPosition(kMenuPosition);
          menu_ = &menuObject.AddComponent<UpgradesMenu>();
          menu_->playButton = play_ = &Button(scene, "Play", {0.0f, -3.0f});
          menu_->previousButton = previous_ = &Button(scene, "Previous", {-6.0f, 0.0f});
          menu_->nextButton = next_ = &Button(scene, "Next", {6.0f, 0.0f});
          // One test builds the menu several times, and the pointers of the previous scene must
          // not stay at the front of the list.
          panels_.clear();
          // The bound is inclusive: indices 0 to 7 are the paged panels and index 8 is the extra
          // one.
          for (int i = 0; i <= kPanels; ++i) {
            auto& panel = scene.Create("Panel" + std::to_string(i));
            scene.Create("ShownText", &panel);
            // With one child on and one off, switching the descendants either way would change one
            // of the two flags.
            scene.Create("HiddenText", &panel).SetActive(false);
            menu_->panels.push_back(&panel);
            panels_.push_back(&panel);
          }
          menu_->buttonSound = LoadAudioClip("click");
        },
        game::UpgradesScene);
    // Runs the first frame, so the menu has started before a test looks at it or touches it.
    Step();
  }

  static GameObject& Button(Scene& scene, const std::string& name, glm::vec2 at) {
    auto& button = scene.Create(name);
    button.transform().SetPosition({at, 0.0f});
    button.transform().SetLocalScale(kAuthored);
    button.AddComponent<BoxCollider>().size = {1.0f, 1.0f, 1.0f};
    return button;
  }

  glm::vec2 ScreenPoint(const GameObject& button) const { return ScreenPointOf(*camera_, button); }
  void Press(int finger, const GameObject& button) { PressOn(finger, *camera_, button); }
  void Release(int finger, const GameObject& button) { ReleaseOn(finger, *camera_, button); }
  void Tap(const GameObject& button) { TapOn(*camera_, button); }

  // Indices of the eight paged panels that are active.
  std::vector<int> ActivePanels() const {
    // Collects every active panel instead of stopping at the first, so two panels shown at once
    // fail the comparison in ExpectShown.
    std::vector<int> active;
    for (int i = 0; i < kPanels; ++i) {
      if (panels_[i]->active()) active.push_back(i);
    }
    return active;
  }
  void ExpectShown(int panel) const {
    EXPECT_EQ(ActivePanels(), std::vector<int>{panel});
    EXPECT_EQ(menu_->selectedPanel, panel);
  }

  // Panels are switched without their descendants, which keep their own flags.
  void ExpectChildrenUntouched() const {
    for (GameObject* panel : panels_) {
      EXPECT_TRUE(panel->transform().Find("ShownText")->gameObject().active()) << panel->name();
      EXPECT_FALSE(panel->transform().Find("HiddenText")->gameObject().active()) << panel->name();
    }
  }

  int Clicks() const { return PlayCount("click"); }

  int loadingScenes_ = 0;
  Camera* camera_ = nullptr;
  UpgradesMenu* menu_ = nullptr;
  GameObject* play_ = nullptr;
  GameObject* previous_ = nullptr;
  GameObject* next_ = nullptr;
  std::vector<GameObject*> panels_;
};

TEST_F(UpgradesMenuTest, TheStartShowsTheFirstPanelAndSwitchesOnlyThePanelObjects) {
  BuildMenu();
  ExpectShown(0);
  EXPECT_FALSE(menu_->buttonHeld);
  ExpectChildrenUntouched();
  EXPECT_TRUE(panels_[kPanels]->active());  // beyond the eight paged panels
}

TEST_F(UpgradesMenuTest, TheArrowsPageThroughTheEightPanelsInARing) {
  BuildMenu();
  // Seven taps reach panel 7, the eighth wraps to 0 and the ninth ends on 1, where the loop below
  // sets out.
  for (int expected : {1, 2, 3, 4, 5, 6, 7, 0, 1}) {
    Tap(*next_);
    ExpectShown(expected);
  }
  // From 1 the first tap gives 0 and the second wraps to 7; the last two cross that end once more.
  for (int expected : {0, 7, 6, 5, 4, 3, 2, 1, 0, 7}) {
    Tap(*previous_);
    ExpectShown(expected);
  }
  EXPECT_TRUE(panels_[kPanels]->active());
  ExpectChildrenUntouched();
  EXPECT_EQ(engineRef().sceneName(), game::UpgradesScene);
}

TEST_F(UpgradesMenuTest, TwoTouchesEndingOnTheNextArrowInOneFrameAdvanceTwoPanels) {
  BuildMenu();
  Press(0, *next_);
  Press(1, *next_);
  // The presses get a frame of their own, so both touches are already down when they end together
  // in the next one.
  Step();
  Release(0, *next_);
  Release(1, *next_);
  Step();
  // Each release counts by itself: 0 to 1, then 1 to 2.
  ExpectShown(2);
}

TEST_F(UpgradesMenuTest, PlayStartsTheRunThroughTheLoadingScene) {
  BuildMenu();
  Tap(*play_);
  EXPECT_EQ(SceneLoader::NextSceneName, game::RunScene);
  EXPECT_EQ(engineRef().sceneName(), game::UpgradesScene);  // the load waits for the next frame
  Step();
  EXPECT_EQ(engineRef().sceneName(), game::LoadingScene);
  Step();
  EXPECT_EQ(engineRef().sceneName(), game::RunScene);
  EXPECT_EQ(loadingScenes_, 1);
}

TEST_F(UpgradesMenuTest, ASecondReleaseOnPlayBeforeTheLoadStartsTheSameLoadAgain) {
  BuildMenu();
  Press(0, *play_);
  Press(1, *play_);
  Step();
  Release(0, *play_);
  Release(1, *play_);
  Step(3);
  // The run scene is reached whether one load happened or two, so the counter is what tells them
  // apart.
  EXPECT_EQ(loadingScenes_, 2);
  EXPECT_EQ(engineRef().sceneName(), game::RunScene);
}

TEST_F(UpgradesMenuTest, TheReleasePositionAloneDecidesWhichButtonActs) {
  BuildMenu();
  Press(0, *play_);
  Step();
  // The touch began on play but ends away from it, so no load may follow.
  Up(0, 5.0f, 5.0f);
  Step(2);
  EXPECT_TRUE(SceneLoader::NextSceneName.empty());
  EXPECT_EQ(engineRef().sceneName(), game::UpgradesScene);

  // The other way round: a touch that began on the next arrow ends on play, so the page stays at 0
  // and the run starts.
  Press(0, *next_);
  Step();
  Release(0, *play_);
  Step();
  ExpectShown(0);
  EXPECT_EQ(SceneLoader::NextSceneName, game::RunScene);
  Step(2);
  EXPECT_EQ(engineRef().sceneName(), game::RunScene);
}

TEST_F(UpgradesMenuTest, APressGrowsItsButtonAndClicksAtTheSettingsVolume) {
  for (int sound : {1, 0}) {
    SCOPED_TRACE(sound);
    PlayerPrefs::TrySetInt(game::SoundEffectsKey, sound);
    // Pointers to the fields, not copies of them: BuildMenu gives the fields new objects on each
    // turn, and before the first build they are null.
    for (GameObject** button : {&play_, &previous_, &next_}) {
      BuildMenu();
      // Drops the clicks of earlier turns, so the count of 1 below covers this press alone.
      backend_.ClearSounds();
      Press(0, **button);
      Step();
      EXPECT_EQ((*button)->transform().localScale(), kPressed) << (*button)->name();
      for (GameObject* other : {play_, previous_, next_}) {
        if (other != *button) {
          EXPECT_EQ(other->transform().localScale(), kAuthored) << other->name();
        }
      }
      ASSERT_EQ(Clicks(), 1);
      // The setting is used as the volume: 1 plays at 1.0, and 0 still plays the click, but at
      // 0.0, which is why one click is expected in both cases.
      EXPECT_EQ(backend_.sounds().back().volume, static_cast<float>(sound));
      EXPECT_EQ(backend_.sounds().back().position, kMenuPosition);
      Up(0, 5.0f, 5.0f);  // away from every button, so nothing acts
      // The first frame still sees the ending touch; the second has no finger left, so the next
      // turn starts without one.
      Step(2);
    }
  }
}

TEST_F(UpgradesMenuTest, SizesReturnToUnitScaleOnlyOnceNoFingerRemains) {
  BuildMenu();
  // This finger rests away from the buttons and stays down while the other one taps.
  Down(0, 5.0f, 5.0f);
  Step();
  Press(1, *next_);
  Step();
  Release(1, *next_);
  Step(2);
  EXPECT_EQ(next_->transform().localScale(), kPressed);  // another finger is still down
  EXPECT_TRUE(menu_->buttonHeld);

  Up(0, 5.0f, 5.0f);
  Step();
  EXPECT_EQ(next_->transform().localScale(), kPressed);  // the ending touch still counts
  // The first frame without any touch, so this is where the sizes return and buttonHeld clears.
  Step();
  for (GameObject* button : {play_, previous_, next_}) {
    EXPECT_EQ(button->transform().localScale(), kUnit) << button->name();
  }
  EXPECT_FALSE(menu_->buttonHeld);
}

TEST_F(UpgradesMenuTest, ATouchBeginningAwayFromTheButtonsIsHeldWithoutFeedback) {
  BuildMenu();
  Down(0, 5.0f, 5.0f);
  Step();
  EXPECT_TRUE(menu_->buttonHeld);
  EXPECT_EQ(Clicks(), 0);
  EXPECT_EQ(play_->transform().localScale(), kAuthored);
  Up(0, 5.0f, 5.0f);
  Step(2);
  EXPECT_FALSE(menu_->buttonHeld);
  // The button was never pressed, yet it goes from 0.8 to 1.0: the restore sets unit scale on
  // buttons whether or not they had grown.
  EXPECT_EQ(play_->transform().localScale(), kUnit);
  ExpectShown(0);
}

TEST_F(UpgradesMenuTest, WhenButtonsShareAnObjectOnlyTheFirstReacts) {
  BuildMenu();
  // One object now serves as both arrows. Previous is tried before next, so the tap goes from 0 to
  // 7; had next acted as well, it would have led back to 0.
  menu_->nextButton = previous_;
  Tap(*previous_);
  EXPECT_EQ(Clicks(), 1);
  ExpectShown(7);

  // Now all three buttons are one object, and play comes before both arrows: the run is requested
  // and the page stays at 7.
  menu_->playButton = previous_;
  Tap(*previous_);
  ExpectShown(7);
  EXPECT_EQ(SceneLoader::NextSceneName, game::RunScene);
}

}  // namespace
