#include <string>

#include "app/BotPilot.h"
#include "engine/core/CallbackGuard.h"
#include "hud/FuelStages.h"
#include "hud/RunResults.h"
#include "scenes/Scenes.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace game;
using testing_support::FaultyFileSystem;
using testing_support::GameFixture;

// The whole game from its start-up screen, played through taps as a player would.
class GameFlowTest : public GameFixture {
 protected:
  void SetUp() override {
    RegisterScenes(scenes_);
    errorsBefore_ = engine::CallbackErrorCount();
    ASSERT_TRUE(engineRef().LoadScene(SplashScene));
  }

  engine::GameObject* Find(const std::string& name) {
    for (const auto& object : world().objects()) {
      if (object->name() == name && object->active()) return object.get();
    }
    return nullptr;
  }

  // Presses and releases on an object, seen through the camera that shows it.
  void Tap(const std::string& name, const std::string& cameraName = "MainCamera") {
    engine::GameObject* target = Find(name);
    ASSERT_NE(target, nullptr) << name << " in " << engineRef().sceneName();
    engine::GameObject* camera = Find(cameraName);
    ASSERT_NE(camera, nullptr) << cameraName;
    const glm::vec3 at = camera->camera()->WorldToScreenPoint(target->transform().position());
    Down(0, at.x, at.y);
    Step();
    Up(0, at.x, at.y);
    Step(3);  // the release, then the loading scene and the scene it loads
  }

  void StepUntilScene(const char* scene, int frames = 600) {
    for (int i = 0; i < frames && engineRef().sceneName() != scene; ++i) Step();
    ASSERT_EQ(engineRef().sceneName(), scene);
  }

  int errorsBefore_ = 0;
};

// A data folder whose file system refuses every write in its own way.
struct Disk {
  const char* name;
  std::vector<std::pair<FaultyFileSystem::Step, std::errc>> refusals;
};

// The first launch, played by taps on a data folder that takes every write and on ones that
// take none: the game must behave the same.
class FirstLaunchTest : public GameFlowTest, public testing::WithParamInterface<Disk> {
 protected:
  void SetUp() override {
    for (auto [step, error] : GetParam().refusals) disk_.Fail(step, error, true);
    RelaunchOnFaultyDisk();
    GameFlowTest::SetUp();
  }

  // The volume of the last click, as the menus play it from the sound setting.
  float LastClickVolume() const {
    for (auto sound = backend_.sounds().rbegin(); sound != backend_.sounds().rend(); ++sound) {
      if (sound->clip == "click") return sound->volume;
    }
    return -1.0f;
  }
};

TEST_P(FirstLaunchTest, SettingsTicksSoundAndTheHowToPlayPagesWorkAsOnAGoodDisk) {
  StepUntilScene(MainMenuScene, 200);
  Step();
  Tap("SettingsButton");
  EXPECT_TRUE(frame().Draws("MusicOnMark"));
  EXPECT_TRUE(frame().Draws("SoundOnMark"));
  EXPECT_EQ(LastClickVolume(), 1.0f);  // sound effects on from the first tap

  Tap("SoundButton");
  EXPECT_FALSE(frame().Draws("SoundOnMark"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SoundEffectsKey), 0);
  Tap("SoundButton");
  EXPECT_TRUE(frame().Draws("SoundOnMark"));
  Tap("MusicButton");
  EXPECT_FALSE(frame().Draws("MusicOnMark"));
  EXPECT_TRUE(frame().Draws("SoundOnMark"));
  Tap("BackButton");

  Tap("PlayButton");  // the first play shows how to play, the next one the upgrades
  StepUntilScene(HowToPlayScene, 5);
  for (int page = 0; page < 4; ++page) Tap("Pages");
  StepUntilScene(MainMenuScene, 5);
  Tap("PlayButton");
  StepUntilScene(UpgradesScene, 5);
  EXPECT_EQ(engine::CallbackErrorCount(), errorsBefore_);
}

INSTANTIATE_TEST_SUITE_P(
    Disks, FirstLaunchTest,
    testing::Values(Disk{"Good", {}},
                    Disk{"ReadOnly",
                         {{FaultyFileSystem::Step::Lock, std::errc::read_only_file_system},
                          {FaultyFileSystem::Step::Open, std::errc::read_only_file_system}}},
                    Disk{"Full",
                         {{FaultyFileSystem::Step::Flush, std::errc::no_space_on_device},
                          {FaultyFileSystem::Step::Close, std::errc::no_space_on_device}}}),
    [](const testing::TestParamInfo<Disk>& info) { return std::string(info.param.name); });

TEST_F(GameFlowTest, FromTheStartUpScreenThroughTheMenusIntoARunAndBack) {
  StepUntilScene(MainMenuScene, 200);  // the start-up screen shows for two seconds
  Step();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SoundEffectsKey), 1);  // first-launch defaults

  Tap("PlayButton");  // the first play shows how to play
  StepUntilScene(HowToPlayScene, 5);
  for (int page = 0; page < 4; ++page) Tap("Pages");
  StepUntilScene(MainMenuScene, 5);

  Tap("PlayButton");  // later plays go to the upgrades screen
  StepUntilScene(UpgradesScene, 5);
  Tap("NextButton");
  Tap("PlayButton");
  StepUntilScene(RunScene, 5);
  Step(60);

  Tap("PauseButton", "Hud");
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Tap("MenuButton", "Hud");
  StepUntilScene(MainMenuScene, 5);
  EXPECT_EQ(engine::CallbackErrorCount(), errorsBefore_);
}

TEST_F(GameFlowTest, ARunEndsWithItsResultsAndAStoredBestThenRetries) {
  StepUntilScene(MainMenuScene, 200);
  ASSERT_TRUE(engineRef().LoadScene(RunScene));
  BotPilot bot;
  RunResults* results = nullptr;
  for (const auto& object : world().objects()) {
    if (!results) results = object->GetComponent<RunResults>();
  }
  ASSERT_NE(results, nullptr);
  for (int frame = 0; frame < 60 * 240 && !results->resultsShown; ++frame) {
    bot.Act(world());
    Step();
  }
  ASSERT_TRUE(results->resultsShown);
  StepSeconds(3.0f);  // the count-up
  EXPECT_GT(results->finalScore, 900);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(BestScoreKey), results->finalScore);
  EXPECT_TRUE(frame().Draws("FinalScore"));
  EXPECT_FALSE(frame().Draws("GaugeFill"));
  Tap("RetryButton", "Hud");
  StepUntilScene(RunScene, 5);
  EXPECT_TRUE(FuelStages::FuelLeft);
  EXPECT_EQ(engine::CallbackErrorCount(), errorsBefore_);
}

}  // namespace
