/*
 * Turns the pages of HowToPlayPages with touches, keys and gamepad buttons, and checks the page
 * index, the picture's texture, the clicks and the scene that follows. The fixture builds the
 * screen and runs its first frame, so each test starts on page 0. Pages 0 to 3 are shown in turn,
 * and one more turn asks for the main menu by way of the loading scene, which takes further frames
 * to happen.
 */
#include "menus/HowToPlayPages.h"

#include <string>
#include <vector>

#include "engine/input/InputFeed.h"
#include "menus/SceneLoader.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace engine;
using game::HowToPlayPages;
using game::SceneLoader;
using testing_support::GameFixture;

constexpr glm::vec3 kPagesPosition{-2.0f, 1.0f, 0.0f};

// The page picture with five textures (one more than the pages read), a loading scene that
// counts its loads and an empty main menu behind it.
class HowToPlayPagesTest : public GameFixture {
 protected:
  void SetUp() override {
    scenes_.Register(game::LoadingScene, [this](Scene& scene) {
      ++loadingScenes_;
      scene.Create("Loader").AddComponent<SceneLoader>();
    });
    scenes_.Register(game::MainMenuScene, [](Scene& scene) { scene.Create("Menu"); });
    for (int i = 0; i < 5; ++i) textures_.push_back(LoadTexture("page" + std::to_string(i)));
    Build(
        [&](Scene& scene) {
          auto& picture = scene.Create("Picture");
          picture.transform().SetPosition(kPagesPosition);
          renderer_ = &picture.AddComponent<Renderer>();
          pages_ = &picture.AddComponent<HowToPlayPages>();
          // The fifth texture would be shown if the last page were taken from the size of this
          // list.
          pages_->pages = textures_;
          pages_->buttonSound = LoadAudioClip("click");
        },
        game::HowToPlayScene);
    Step();
  }

  // Fingers go down at the edges of the screen: where a touch is does not matter.
  void Tap(int fingers = 1) {
    // All fingers go down in one frame and up in the next, so Tap(2) gives two releases within a
    // single frame.
    for (int finger = 0; finger < fingers; ++finger) Down(finger, 600.0f * finger, 0.0f);
    Step();
    for (int finger = 0; finger < fingers; ++finger) Up(finger, 600.0f * finger, 719.0f);
    Step();
  }

  void ExpectPage(int page) const {
    // Index and texture are checked together, since either could change without the other.
    EXPECT_EQ(pages_->currentPage, page);
    EXPECT_EQ(renderer_->material().mainTexture, textures_[page]);
  }

  int loadingScenes_ = 0;
  std::vector<TexturePtr> textures_;
  Renderer* renderer_ = nullptr;
  HowToPlayPages* pages_ = nullptr;
};

TEST_F(HowToPlayPagesTest, ThreeReleasesShowTheNextPagesAndTheFourthReturnsToTheMainMenu) {
  ExpectPage(0);
  for (int page : {1, 2, 3}) {
    Tap();
    ExpectPage(page);
    EXPECT_TRUE(SceneLoader::NextSceneName.empty());
  }
  Tap();
  // The fourth release leaves the last page in place while the load is pending.
  ExpectPage(3);
  EXPECT_EQ(SceneLoader::NextSceneName, game::MainMenuScene);
  EXPECT_EQ(engineRef().sceneName(), game::HowToPlayScene);  // the load waits for the next frame
  Step();
  EXPECT_EQ(engineRef().sceneName(), game::LoadingScene);
  Step();
  EXPECT_EQ(engineRef().sceneName(), game::MainMenuScene);
  EXPECT_EQ(loadingScenes_, 1);
}

TEST_F(HowToPlayPagesTest, APageTurnsOnlyWhenATouchEnds) {
  Down(0, 640.0f, 360.0f);
  Step();
  // Neither moving nor holding the finger for several frames may turn the page.
  Move(0, 700.0f, 300.0f);
  Step(5);
  ExpectPage(0);
  Up(0, 700.0f, 300.0f);
  Step();
  ExpectPage(1);
}

TEST_F(HowToPlayPagesTest, TouchesReleasedInOneFrameTurnOnePageEach) {
  Tap(2);
  ExpectPage(2);
  // From page 2 the first release shows page 3 and the second, in the same frame, already asks for
  // the main menu.
  Tap(2);
  ExpectPage(3);
  EXPECT_EQ(SceneLoader::NextSceneName, game::MainMenuScene);
  Step(2);
  EXPECT_EQ(engineRef().sceneName(), game::MainMenuScene);
}

TEST_F(HowToPlayPagesTest, AReleaseAfterTheLastPageBeforeTheLoadStartsTheSameLoadAgain) {
  Tap(3);
  ExpectPage(3);
  // Both releases come after the last page and each asks for the load, so the loading scene is
  // built twice and the main menu still follows.
  Tap(2);
  EXPECT_EQ(SceneLoader::NextSceneName, game::MainMenuScene);
  Step(3);
  EXPECT_EQ(loadingScenes_, 2);
  EXPECT_EQ(engineRef().sceneName(), game::MainMenuScene);
}

TEST_F(HowToPlayPagesTest, EveryTouchThatBeginsClicksAtThePictureAtTheSettingsVolume) {
  // The sound setting is not yet written here, so these two clicks are played at volume 0; the tap
  // after it gets 1.
  Tap(2);
  PlayerPrefs::TrySetInt(game::SoundEffectsKey, 1);
  Tap();
  const auto& sounds = backend_.sounds();
  ASSERT_EQ(sounds.size(), 3u);
  for (size_t i = 0; i < sounds.size(); ++i) {
    EXPECT_EQ(sounds[i].clip, "click");
    EXPECT_EQ(sounds[i].volume, i < 2 ? 0.0f : 1.0f);
    EXPECT_EQ(sounds[i].position, kPagesPosition);
  }
  EXPECT_EQ(sounds[0].frame, sounds[1].frame);
}

// Return, Space, the keypad's Enter and the gamepad's A each click and turn a page as they go
// down; holding one turns one page, and the key after the last page leads to the main menu.
TEST_F(HowToPlayPagesTest, EachConfirmKeyOrButtonClicksAndTurnsAPageAsATapDoes) {
  struct Confirm {
    const char* name;
    void (*down)(std::string);
    void (*up)(std::string);
  };
  const Confirm confirms[] = {{"return", InputFeed::KeyDown, InputFeed::KeyUp},
                              {"space", InputFeed::KeyDown, InputFeed::KeyUp},
                              {"keypad enter", InputFeed::KeyDown, InputFeed::KeyUp},
                              {"a", InputFeed::ButtonDown, InputFeed::ButtonUp}};
  // Doubles as the number of clicks before each round: 0, 1, 2, then 3 for the last key, which
  // makes the fourth click.
  int page = 0;
  for (const Confirm& c : confirms) {
    SCOPED_TRACE(c.name);
    c.down(c.name);
    // Five frames with the key held must give one click and one page, not five.
    Step(5);
    c.up(c.name);
    Step();
    EXPECT_EQ(PlayCount("click"), page + 1);
    // The fourth key has no page left to show, and by now its load has replaced the scene that
    // pages_ belongs to.
    if (page < 3) ExpectPage(++page);
  }
  EXPECT_EQ(SceneLoader::NextSceneName, game::MainMenuScene);
  Step(2);
  EXPECT_EQ(engineRef().sceneName(), game::MainMenuScene);
}

}  // namespace
