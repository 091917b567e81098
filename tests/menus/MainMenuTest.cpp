/*
 * Checks the main menu from its first start to quitting. BuildMenu makes a scene with panels,
 * buttons, marks and a camera, connects them to the menu component and runs one frame. Tests then
 * touch buttons at their screen positions and read the outcome from preferences, sizes, sounds,
 * opened addresses and the scene name. A press makes a feedback button grow and click; the action
 * waits for the release. Preferences outlast a rebuild of the scene, which some tests use to act
 * out a later visit; those that matter at the start must be stored before BuildMenu.
 */
#include "menus/MainMenu.h"

#include <filesystem>
#include <string>
#include <vector>

#include "menus/SceneLoader.h"
#include "state/Names.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace engine;
using game::MainMenu;
using game::SceneLoader;
using testing_support::GameFixture;

// Compared exactly, so the menu must set this very scale and not multiply the old one: 0.9 times
// 1.1 would be 0.99.
constexpr glm::vec3 kPressed{1.1f, 1.1f, 1.1f};
constexpr glm::vec3 kUnit{1.0f, 1.0f, 1.0f};
// Buttons start at another size, to tell a restore to unit scale from a restore of the old size.
constexpr glm::vec3 kAuthored{0.9f, 0.9f, 0.9f};
constexpr glm::vec3 kMenuPosition{2.0f, 3.0f, 0.0f};

// The file a file:// address names, its %XX escapes decoded; empty for any other address.
std::filesystem::path FileOf(const std::string& url) {
  const std::string scheme = "file://";
  if (!url.starts_with(scheme)) return {};
  std::string path;
  for (size_t i = scheme.size(); i < url.size(); ++i) {
    // The bound makes sure that two characters follow; a % too near the end is copied as it
    // stands.
    if (url[i] == '%' && i + 2 < url.size()) {
      // The two characters are read in base 16, so 20 becomes 32, a space; stoi throws if it finds
      // no hexadecimal digit there.
      path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      path += url[i];
    }
  }
  return path;
}

// The main menu with its main panel of buttons and marks, and a second panel whose back button
// sits where the second-panel button does. The loading scene and the scenes it leads to are
// registered, so a press can be followed to where it leads.
class MainMenuTest : public GameFixture {
 protected:
  void SetUp() override {
    // The loader carries a load on to the scene that was asked for, so a test can follow a press
    // through the loading scene to its target.
    scenes_.Register(game::LoadingScene,
                     [](Scene& scene) { scene.Create("Loader").AddComponent<SceneLoader>(); });
    for (const char* name : {game::HowToPlayScene, game::UpgradesScene}) {
      scenes_.Register(name, [](Scene& scene) { scene.Create("Content"); });
    }
  }

  // With quit, also the quit button on the main panel and the quit panel, as on a desktop.
  void BuildMenu(bool withQuit = false) {
    Build(
        [&](Scene& scene) {
          auto& cameraObject = scene.Create("Camera");
          // The menu is given no camera of its own below; this tag marks the one that serves as
          // the main camera.
          cameraObject.SetTag(game::MainCameraTag);
          cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
          camera_ = &cameraObject.AddComponent<Camera>();

          mainPanel_ = &scene.Create("MainPanel");
          secondPanel_ = &scene.Create("SecondPanel");
          secondChild_ = &scene.Create("SecondPanelText", secondPanel_);
          play_ = &Button(scene, mainPanel_, "Play", {-6.0f, 2.0f});
          secondPanelButton_ = &Button(scene, mainPanel_, "More", {-3.0f, 2.0f});
          back_ = &Button(scene, secondPanel_, "Back", {-3.0f, 2.0f});
          music_ = &Button(scene, mainPanel_, "Music", {0.0f, 2.0f});
          sound_ = &Button(scene, mainPanel_, "Sound", {3.0f, 2.0f});
          howToPlay_ = &Button(scene, mainPanel_, "HowToPlay", {6.0f, 2.0f});
          link_ = &Button(scene, mainPanel_, "Link", {0.0f, -2.0f});
          // A size unlike the authored, pressed and unit ones, so that a change to the link's
          // scale shows.
          link_->transform().SetLocalScale({1.3f, 1.3f, 1.3f});
          musicMark_ = &Mark(scene, "MusicMark");
          soundMark_ = &Mark(scene, "SoundMark");

          auto& menuObject = scene.Create("Menu");
          menuObject.transform().SetPosition(kMenuPosition);
          menu_ = &menuObject.AddComponent<MainMenu>();
          menu_->secondPanel = secondPanel_;
          menu_->mainPanel = mainPanel_;
          menu_->playButton = play_;
          menu_->secondPanelButton = secondPanelButton_;
          menu_->backButton = back_;
          menu_->musicButton = music_;
          menu_->soundButton = sound_;
          menu_->howToPlayButton = howToPlay_;
          menu_->linkButton = link_;
          menu_->musicOnMark = musicMark_;
          menu_->soundOnMark = soundMark_;
          menu_->buttonSound = LoadAudioClip("click");
          // Comes after the menu is made, because AddQuit fills in its quit fields.
          if (withQuit) AddQuit(scene);
        },
        game::MainMenuScene);
    // Lets the menu start, so that tests find panels, marks and defaults already set.
    Step();
  }

  // The quit panel's buttons sit where main panel buttons do.
  void AddQuit(Scene& scene) {
    quit_ = &Button(scene, mainPanel_, "Quit", {-3.0f, -2.0f});
    quitPanel_ = &scene.Create("QuitPanel");
    // The button to the second panel lies on this spot, and stay lies on that of the music button,
    // so a tap that still reached the hidden main panel would act on the wrong button.
    confirm_ = &Button(scene, quitPanel_, "ReallyQuit", {-3.0f, 2.0f});
    stay_ = &Button(scene, quitPanel_, "Stay", {0.0f, 2.0f});
    menu_->quitButton = quit_;
    menu_->quitPanel = quitPanel_;
    menu_->quitConfirmButton = confirm_;
    menu_->stayButton = stay_;
  }

  static GameObject& Button(Scene& scene, GameObject* panel, const std::string& name,
                            glm::vec2 at) {
    auto& button = scene.Create(name, panel);
    button.transform().SetPosition({at, 0.0f});
    button.transform().SetLocalScale(kAuthored);
    button.AddComponent<BoxCollider>().size = {1.0f, 1.0f, 1.0f};
    return button;
  }

  // Marks start in the state opposite to the one a test expects to see.
  static GameObject& Mark(Scene& scene, const std::string& name) {
    auto& mark = scene.Create(name);
    mark.AddComponent<Renderer>().enabled = false;
    return mark;
  }

  static void Store(int settingsInitialised, int music, int sound) {
    // With this at 1 the menu takes the settings as they are; with it missing, the start switches
    // music and sound on.
    PlayerPrefs::TrySetInt(game::SettingsInitialisedKey, settingsInitialised);
    PlayerPrefs::TrySetInt(game::MusicKey, music);
    PlayerPrefs::TrySetInt(game::SoundEffectsKey, sound);
  }

  glm::vec2 ScreenPoint(const GameObject& button) const { return ScreenPointOf(*camera_, button); }
  // Press and Release leave the frame to the test, which runs it next; after a Tap the tests check
  // the outcome at once.
  void Press(int finger, const GameObject& button) { PressOn(finger, *camera_, button); }
  void Release(int finger, const GameObject& button) { ReleaseOn(finger, *camera_, button); }
  void Tap(const GameObject& button) { TapOn(*camera_, button); }

  std::vector<GameObject*> FeedbackButtons() const {
    // The link is left out because it neither grows nor clicks, and the quit buttons because they
    // exist only when the menu is built with them. The list is made anew on each call, since a
    // build replaces the objects.
    return {play_, secondPanelButton_, back_, music_, sound_, howToPlay_};
  }
  int Clicks() const { return PlayCount("click"); }

  Camera* camera_ = nullptr;
  MainMenu* menu_ = nullptr;
  GameObject* mainPanel_ = nullptr;
  GameObject* secondPanel_ = nullptr;
  GameObject* secondChild_ = nullptr;
  GameObject* play_ = nullptr;
  GameObject* secondPanelButton_ = nullptr;
  GameObject* back_ = nullptr;
  GameObject* music_ = nullptr;
  GameObject* sound_ = nullptr;
  GameObject* howToPlay_ = nullptr;
  GameObject* link_ = nullptr;
  GameObject* musicMark_ = nullptr;
  GameObject* soundMark_ = nullptr;
  // These four stay null unless the menu is built with quit.
  GameObject* quit_ = nullptr;
  GameObject* quitPanel_ = nullptr;
  GameObject* confirm_ = nullptr;
  GameObject* stay_ = nullptr;
};

TEST_F(MainMenuTest, TheFirstStartOnAFreshStoreTurnsMusicAndSoundOnAndShowsBothMarks) {
  BuildMenu();
  EXPECT_EQ(PlayerPrefs::GetInt(game::MusicKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(game::SoundEffectsKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(game::SettingsInitialisedKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(game::HowToPlaySeenKey), 0);
  EXPECT_TRUE(musicMark_->renderer()->enabled);
  EXPECT_TRUE(soundMark_->renderer()->enabled);

  // A later launch finds the defaults written and leaves the player's choices alone.
  Store(1, 0, 0);
  Relaunch();
  BuildMenu();
  EXPECT_EQ(PlayerPrefs::GetInt(game::MusicKey), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(game::SoundEffectsKey), 0);
  EXPECT_FALSE(musicMark_->renderer()->enabled);
  EXPECT_FALSE(soundMark_->renderer()->enabled);
}

TEST_F(MainMenuTest, TheStartShowsTheMainPanelTreeAndHidesTheSecondOne) {
  BuildMenu();
  EXPECT_TRUE(mainPanel_->active());
  for (GameObject* button : {play_, secondPanelButton_, music_, sound_, howToPlay_, link_}) {
    EXPECT_TRUE(button->active()) << button->name();
  }
  EXPECT_FALSE(secondPanel_->active());
  EXPECT_FALSE(back_->active());
  EXPECT_FALSE(secondChild_->active());
}

struct MarkCase {
  int music;
  int sound;
  bool musicShown;
  bool soundShown;
};

TEST_F(MainMenuTest, EachMarkShowsOnlyWhileItsSettingReadsOne) {
  // Only a stored 1 shows a mark; 2 and -1 count as off although they are not zero.
  const MarkCase cases[] = {
      {0, 0, false, false}, {1, 0, true, false}, {0, 1, false, true}, {2, -1, false, false}};
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << ", sound " << c.sound);
    Store(1, c.music, c.sound);
    BuildMenu();
    EXPECT_EQ(musicMark_->renderer()->enabled, c.musicShown);
    EXPECT_EQ(soundMark_->renderer()->enabled, c.soundShown);
  }
}

TEST_F(MainMenuTest, AnInitialisedStoreWithoutASoundSettingClicksSilently) {
  // The defaults are written only to a store not yet initialised, so the sound setting stays
  // missing and reads as 0.
  PlayerPrefs::TrySetInt(game::SettingsInitialisedKey, 1);
  BuildMenu();
  EXPECT_FALSE(soundMark_->renderer()->enabled);
  EXPECT_EQ(PlayerPrefs::GetInt(game::SoundEffectsKey), 0);
  Press(0, *music_);
  Step();
  ASSERT_EQ(Clicks(), 1);
  EXPECT_EQ(backend_.sounds().back().volume, 0.0f);
}

TEST_F(MainMenuTest, TogglingSoundEffectsStoresAndShowsEachStateAndTheClickFollowsTheOldOne) {
  BuildMenu();
  // The click takes its volume from the setting at the moment of the press, and only the release
  // changes the setting; so switching off is heard and switching on is not.
  Tap(*sound_);
  EXPECT_EQ(PlayerPrefs::GetInt(game::SoundEffectsKey), 0);
  EXPECT_FALSE(soundMark_->renderer()->enabled);
  ASSERT_EQ(Clicks(), 1);
  EXPECT_EQ(backend_.sounds().back().volume, 1.0f);  // pressed while still on

  Tap(*sound_);
  EXPECT_EQ(PlayerPrefs::GetInt(game::SoundEffectsKey), 1);
  EXPECT_TRUE(soundMark_->renderer()->enabled);
  ASSERT_EQ(Clicks(), 2);
  EXPECT_EQ(backend_.sounds().back().volume, 0.0f);  // pressed while still off
  EXPECT_EQ(PlayerPrefs::GetInt(game::MusicKey), 1);
}

TEST_F(MainMenuTest, TogglingMusicStoresAndShowsEachStateAndLeavesSoundAlone) {
  BuildMenu();
  Tap(*music_);
  EXPECT_EQ(PlayerPrefs::GetInt(game::MusicKey), 0);
  EXPECT_FALSE(musicMark_->renderer()->enabled);
  Tap(*music_);
  EXPECT_EQ(PlayerPrefs::GetInt(game::MusicKey), 1);
  EXPECT_TRUE(musicMark_->renderer()->enabled);
  EXPECT_EQ(PlayerPrefs::GetInt(game::SoundEffectsKey), 1);
  EXPECT_TRUE(soundMark_->renderer()->enabled);
}

TEST_F(MainMenuTest, ASwitchHoldingAValueOtherThanZeroOrOneIsLeftAlone) {
  for (int stored : {2, -1}) {
    SCOPED_TRACE(stored);
    Store(1, stored, stored);
    BuildMenu();
    // The start left both marks off. With this one turned on by hand, a tap that refreshed the
    // marks would show: the music mark must stay on and the sound mark off.
    musicMark_->renderer()->enabled = true;
    Tap(*music_);
    Tap(*sound_);
    EXPECT_EQ(PlayerPrefs::GetInt(game::MusicKey), stored);
    EXPECT_EQ(PlayerPrefs::GetInt(game::SoundEffectsKey), stored);
    EXPECT_TRUE(musicMark_->renderer()->enabled);
    EXPECT_FALSE(soundMark_->renderer()->enabled);
  }
}

TEST_F(MainMenuTest, TheFirstPlayLeadsToTheHowToPlayPagesAndLaterOnesToTheUpgrades) {
  BuildMenu();
  Tap(*play_);
  EXPECT_EQ(SceneLoader::NextSceneName, game::HowToPlayScene);
  EXPECT_EQ(PlayerPrefs::GetInt(game::HowToPlaySeenKey), 1);
  EXPECT_EQ(engineRef().sceneName(), game::MainMenuScene);  // the load waits for the next frame
  Step();
  EXPECT_EQ(engineRef().sceneName(), game::LoadingScene);
  Step();
  EXPECT_EQ(engineRef().sceneName(), game::HowToPlayScene);

  // The press marked the pages seen, whether or not they were read to the end.
  BuildMenu();
  Tap(*play_);
  // The first frame after the tap brings the loading scene, the second the target.
  Step(2);
  EXPECT_EQ(engineRef().sceneName(), game::UpgradesScene);
  BuildMenu();
  Tap(*play_);
  Step(2);
  EXPECT_EQ(engineRef().sceneName(), game::UpgradesScene);
}

TEST_F(MainMenuTest, TheHowToPlayButtonOpensThePagesWithoutMarkingThemSeen) {
  BuildMenu();
  Tap(*howToPlay_);
  EXPECT_EQ(SceneLoader::NextSceneName, game::HowToPlayScene);
  Step(2);
  EXPECT_EQ(engineRef().sceneName(), game::HowToPlayScene);
  EXPECT_EQ(PlayerPrefs::GetInt(game::HowToPlaySeenKey), 0);

  // The pages were opened but not marked seen, so the first play must still lead to them and not
  // to the upgrades.
  BuildMenu();
  Tap(*play_);
  Step(2);
  EXPECT_EQ(engineRef().sceneName(), game::HowToPlayScene);
}

TEST_F(MainMenuTest, TheSecondPanelButtonAndTheBackButtonSwapThePanelTrees) {
  BuildMenu();
  Tap(*secondPanelButton_);
  EXPECT_TRUE(secondPanel_->active());
  EXPECT_TRUE(back_->active());
  EXPECT_TRUE(secondChild_->active());
  EXPECT_FALSE(mainPanel_->active());
  EXPECT_FALSE(play_->active());
  EXPECT_FALSE(secondPanelButton_->active());

  // The same spot now reaches only the back button: the hidden button is not hit.
  Tap(*back_);
  EXPECT_TRUE(mainPanel_->active());
  EXPECT_TRUE(secondPanelButton_->active());
  EXPECT_FALSE(secondPanel_->active());
  EXPECT_FALSE(back_->active());
  EXPECT_FALSE(secondChild_->active());
}

TEST_F(MainMenuTest, ButtonsInTheHiddenPanelCannotBePressed) {
  BuildMenu();
  // This button lies on the same spot as the hidden back button; left active, it would take the
  // tap and open the second panel.
  secondPanelButton_->SetActive(false);
  Tap(*back_);
  EXPECT_FALSE(secondPanel_->active());
  EXPECT_TRUE(mainPanel_->active());
  // Sizes go back to 1 only in a frame after the last touch has ended, which has not run yet, so
  // the authored size shows that the button never grew.
  EXPECT_EQ(back_->transform().localScale(), kAuthored);
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(MainMenuTest, TheLinkOpensTheShippedAboutPageWithoutGrowingClickingOrBeingResized) {
  BuildMenu();
  Press(0, *link_);
  Step();
  EXPECT_EQ(link_->transform().localScale(), glm::vec3(1.3f));
  EXPECT_EQ(Clicks(), 0);
  EXPECT_TRUE(backend_.openedUrls().empty());
  Release(0, *link_);
  // The second frame is the one that resets button sizes, so the scale check below also shows that
  // the link is left out of the reset.
  Step(2);
  ASSERT_EQ(backend_.openedUrls().size(), 1u);
  const std::filesystem::path page = FileOf(backend_.openedUrls().front());
  EXPECT_EQ(page, std::filesystem::absolute(GAME_ASSET_DIR) / game::AboutPage)
      << backend_.openedUrls().front();
  EXPECT_TRUE(std::filesystem::is_regular_file(page)) << page;
  EXPECT_EQ(link_->transform().localScale(), glm::vec3(1.3f));
  EXPECT_EQ(engineRef().sceneName(), game::MainMenuScene);
}

TEST_F(MainMenuTest, EveryFeedbackButtonGrowsAndClicksAtTheMenuWhenATouchBeginsOnIt) {
  for (int i = 0; i < 6; ++i) {
    BuildMenu();
    GameObject* button = FeedbackButtons()[i];
    SCOPED_TRACE(button->name());
    if (button == back_) {
      // The back button can be touched only while its panel is open.
      Tap(*secondPanelButton_);
      // Returns the button just tapped to unit size; otherwise the check that no other button has
      // the pressed size would fail.
      Step();
    }
    // Drops the click made on the way to the second panel, so that exactly one remains to be
    // counted.
    backend_.ClearSounds();
    Press(0, *button);
    Step();
    EXPECT_EQ(button->transform().localScale(), kPressed);
    for (GameObject* other : FeedbackButtons()) {
      if (other != button) {
        EXPECT_NE(other->transform().localScale(), kPressed) << other->name();
      }
    }
    ASSERT_EQ(Clicks(), 1);
    EXPECT_EQ(backend_.sounds().back().volume, 1.0f);
    EXPECT_EQ(backend_.sounds().back().position, kMenuPosition);
    Up(0, 5.0f, 5.0f);  // away from every button, so nothing acts
    Step(2);
  }
}

TEST_F(MainMenuTest, SizesReturnToUnitScaleOnlyOnceNoFingerRemains) {
  BuildMenu();
  Press(0, *music_);
  Step();
  Press(1, *sound_);
  Step();
  Release(1, *sound_);
  // Two frames are enough for the reset once no finger is left, so the sizes stay only because
  // finger 0 is still down.
  Step(2);
  EXPECT_EQ(music_->transform().localScale(), kPressed);
  EXPECT_EQ(sound_->transform().localScale(), kPressed);

  Release(0, *music_);
  Step();
  EXPECT_EQ(music_->transform().localScale(), kPressed);  // the ending touch still counts
  Step();
  for (GameObject* button : FeedbackButtons()) {
    EXPECT_EQ(button->transform().localScale(), kUnit) << button->name();
  }
  EXPECT_FALSE(menu_->buttonHeld);
}

TEST_F(MainMenuTest, ATouchAwayFromEveryButtonIsHeldButDoesNothing) {
  BuildMenu();
  Down(0, 5.0f, 5.0f);
  Step();
  EXPECT_TRUE(menu_->buttonHeld);
  Up(0, 5.0f, 5.0f);
  Step(2);
  EXPECT_FALSE(menu_->buttonHeld);
  EXPECT_EQ(Clicks(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(game::MusicKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(game::SoundEffectsKey), 1);
  EXPECT_TRUE(mainPanel_->active());
  EXPECT_TRUE(SceneLoader::NextSceneName.empty());
  EXPECT_TRUE(backend_.openedUrls().empty());
  // Every feedback button is still set to unit size once the finger has gone.
  for (GameObject* button : FeedbackButtons()) {
    EXPECT_EQ(button->transform().localScale(), kUnit) << button->name();
  }
}

TEST_F(MainMenuTest, AMissMatchesNoButtonEvenOneWithoutACollider) {
  BuildMenu();
  // The mark has no collider, so the touch hits nothing. A miss and a button without a collider
  // must not match, or the link would open here.
  menu_->linkButton = musicMark_;
  Tap(*musicMark_);
  EXPECT_TRUE(backend_.openedUrls().empty());
}

TEST_F(MainMenuTest, TheReleasePositionAloneDecidesWhichButtonActs) {
  BuildMenu();
  Press(0, *music_);
  Step();
  const glm::vec2 at = ScreenPoint(*sound_);
  Move(0, at.x, at.y);
  Step();
  Release(0, *sound_);
  Step();
  EXPECT_EQ(PlayerPrefs::GetInt(game::MusicKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(game::SoundEffectsKey), 0);
  EXPECT_EQ(Clicks(), 1);  // only the press clicks
  // Growing belongs to the start of a touch, so the button on which it ends keeps its size.
  EXPECT_EQ(sound_->transform().localScale(), kAuthored);
}

TEST_F(MainMenuTest, ButtonsSharingAnObjectAllReactToOneTouch) {
  BuildMenu();
  // Two roles now point at one object. Each is tested on its own, so the press clicks twice and
  // the release switches both settings; a chain that stopped at the first match would give one
  // click.
  menu_->soundButton = music_;
  Tap(*music_);
  EXPECT_EQ(Clicks(), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(game::MusicKey), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(game::SoundEffectsKey), 0);
}

// Quit asks on a panel of its own in place of the main one; staying brings the main panel
// back, quitting ends the game once its release is taken. Every one of them grows and clicks.
TEST_F(MainMenuTest, TheQuitButtonAsksOnAPanelOfItsOwnWhetherToQuitOrStay) {
  BuildMenu(true);
  EXPECT_FALSE(quitPanel_->active());
  Press(0, *quit_);
  Step();
  EXPECT_EQ(quit_->transform().localScale(), glm::vec3(1.1f));
  Release(0, *quit_);
  Step();
  EXPECT_TRUE(quitPanel_->active() && confirm_->active() && stay_->active());
  EXPECT_FALSE(mainPanel_->active() || play_->active() || quit_->active());

  Tap(*stay_);
  EXPECT_TRUE(mainPanel_->active() && quit_->active());
  EXPECT_FALSE(quitPanel_->active() || stay_->active());
  EXPECT_EQ(engineRef().sceneName(), game::MainMenuScene);

  Tap(*quit_);
  Press(0, *confirm_);
  Step();
  // Quit, stay, quit and confirm make four presses, each with one click.
  EXPECT_EQ(Clicks(), 4);
  Release(0, *confirm_);
  EXPECT_TRUE(engineRef().RunFrame()) << "the frame of the release runs to its end";
  // The quit takes effect after the frame of the release, so this call is the first to report that
  // the game is over.
  EXPECT_FALSE(engineRef().RunFrame());
}

}  // namespace
