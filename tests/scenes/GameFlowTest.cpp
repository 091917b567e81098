#include <array>
#include <functional>
#include <string>

#include "app/BotPilot.h"
#include "engine/core/CallbackGuard.h"
#include "engine/input/InputFeed.h"
#include "engine/services/LocalLeaderboard.h"
#include "hud/CountFormat.h"
#include "hud/FuelStages.h"
#include "hud/RunResults.h"
#include "menus/UpgradesMenu.h"
#include "run/VehicleController.h"
#include "scenes/Scenes.h"
#include "state/LeaderboardClient.h"
#include "state/Names.h"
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

// A way of playing the whole game without touching the screen: keys, or a gamepad's buttons,
// its moves between buttons given by the d-pad or by the stick.
struct Device {
  const char* name;
  bool gamepad;
  bool stick;
  const char* confirm;
  const char* back;
  const char* pause;
  std::array<const char*, 4> steps;  // left, right, up, down
};

enum class Control { Left, Right, Up, Down, Confirm, Back, Pause };

class NoTouchFlowTest : public GameFlowTest, public testing::WithParamInterface<Device> {
 protected:
  // One control pressed for a frame and let go, then the frames its tap takes.
  void Use(Control control) {
    const Device& device = GetParam();
    if (device.stick && control <= Control::Down) {
      const glm::vec2 ways[] = {{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
      const glm::vec2 way = ways[static_cast<int>(control)];
      engine::InputFeed::AxisMove("leftx", way.x);
      engine::InputFeed::AxisMove("lefty", way.y);
      Step();
      engine::InputFeed::AxisMove("leftx", 0.0f);
      engine::InputFeed::AxisMove("lefty", 0.0f);
      Step();
      return;
    }
    const char* name = control == Control::Confirm ? device.confirm
                       : control == Control::Back  ? device.back
                       : control == Control::Pause ? device.pause
                                                   : device.steps[static_cast<int>(control)];
    device.gamepad ? engine::InputFeed::ButtonDown(name) : KeyDown(name);
    Step();
    device.gamepad ? engine::InputFeed::ButtonUp(name) : KeyUp(name);
    Step(3);
  }

  bool Shown(const std::string& name) { return Find(name) != nullptr; }

  // The button the focus frame is drawn round.
  std::string Framed() {
    engine::GameObject* framed = Find("FocusFrame");
    if (!framed || !frame().Draws("FocusFrame")) return "none";
    for (const auto& object : world().objects()) {
      if (object->active() && object->collider() && object.get() != framed &&
          glm::vec2(object->transform().position()) == glm::vec2(framed->transform().position())) {
        return object->name();
      }
    }
    return "?";
  }
  std::string Hint() {
    const engine::DrawItem* hint = frame().Find("KeyHint");
    return hint ? hint->text : "none";
  }

  // Out of fuel and standing still, until the results show.
  void EndTheRun() {
    RunResults* results = FindScript<RunResults>();
    ASSERT_NE(results, nullptr);
    for (int frame = 0; frame < 600 && !results->resultsShown; ++frame) {
      FuelStages::FirstStageFuel = FuelStages::SecondStageFuel = FuelStages::ThirdStageFuel = 0;
      VehicleController::DriveSpeed = 0.0f;
      results->vehicle->rigidbody()->SetVelocity({0.0f, 0.0f, 0.0f});
      Step();
    }
    ASSERT_TRUE(results->resultsShown);
  }
};

TEST_P(NoTouchFlowTest, EveryScreenFromTheStartUpToQuittingIsPlayedWithoutATouch) {
  const bool pad = GetParam().gamepad;
  StepUntilScene(MainMenuScene, 200);
  Step();
  EXPECT_EQ(Framed(), "none") << "no focus before a key or button is used";

  Use(Control::Confirm);  // the first play shows how to play
  StepUntilScene(HowToPlayScene, 10);
  EXPECT_EQ(Hint(), pad ? "A next page   B menu" : "ENTER next page   ESC menu");
  for (int page = 0; page < 4; ++page) Use(Control::Confirm);
  StepUntilScene(MainMenuScene, 10);

  Use(Control::Down);
  EXPECT_EQ(Framed(), "SettingsButton");
  Use(Control::Confirm);
  EXPECT_TRUE(Shown("MusicButton"));
  EXPECT_EQ(Framed(), "MusicButton");
  Use(Control::Confirm);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(MusicKey), 0);
  Use(Control::Back);
  EXPECT_TRUE(Shown("PlayButton"));
  EXPECT_EQ(Framed(), "SettingsButton");

  Use(Control::Left);
  Use(Control::Confirm);  // how to play, read from the menu, left with the back control
  StepUntilScene(HowToPlayScene, 10);
  Use(Control::Back);
  StepUntilScene(MainMenuScene, 10);

  Use(Control::Confirm);  // later plays go to the upgrades screen
  StepUntilScene(UpgradesScene, 10);
  EXPECT_EQ(Framed(), "PlayButton");
  Use(Control::Right);
  Use(Control::Confirm);
  EXPECT_EQ(FindScript<UpgradesMenu>()->selectedPanel, 1);
  Use(Control::Left);
  Use(Control::Confirm);
  StepUntilScene(RunScene, 10);
  Step(60);

  Use(Control::Pause);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(Framed(), "ResumeButton");
  Use(Control::Right);
  Use(Control::Left);
  Use(Control::Confirm);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  Use(Control::Back);  // the back control pauses and resumes as well
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Use(Control::Back);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  EndTheRun();
  EXPECT_EQ(Framed(), "RetryButton");
  Use(Control::Confirm);
  StepUntilScene(RunScene, 10);
  ASSERT_FALSE(FindScript<RunResults>()->resultsShown) << "a new run";
  Step(30);

  Use(Control::Pause);
  Use(Control::Right);
  Use(Control::Right);
  EXPECT_EQ(Framed(), "MenuButton");
  Use(Control::Confirm);
  StepUntilScene(MainMenuScene, 10);

  Use(Control::Back);  // asks whether to quit, staying focused
  EXPECT_TRUE(Shown("QuitPanel"));
  EXPECT_EQ(Framed(), "StayButton");
  Use(Control::Left);
  EXPECT_EQ(Framed(), "QuitConfirmButton");
  // Not Use: the game ends within the frames it steps.
  const std::string confirm = GetParam().confirm;
  pad ? engine::InputFeed::ButtonDown(confirm) : KeyDown(confirm);
  Step();
  pad ? engine::InputFeed::ButtonUp(confirm) : KeyUp(confirm);
  bool running = true;
  for (int frame = 0; frame < 10 && running; ++frame) running = engineRef().RunFrame();
  EXPECT_FALSE(running) << "the game ends";
  EXPECT_EQ(engine::CallbackErrorCount(), errorsBefore_);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, NoTouchFlowTest,
    testing::Values(
        Device{"Keys", false, false, "return", "escape", "escape", {"left", "right", "up", "down"}},
        Device{"Gamepad", true, false, "a", "b", "start", {"dpleft", "dpright", "dpup", "dpdown"}},
        Device{"GamepadStick", true, true, "a", "b", "start", {}}),
    [](const testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

// Where the platform ends apps itself (a phone), the main menu has no quit button and its back
// key asks nothing.
TEST_F(GameFlowTest, WhereTheGameCannotQuitTheMainMenuHasNoQuitButtonAndBackAsksNothing) {
  backend_.SetCanQuit(false);
  StepUntilScene(MainMenuScene, 200);
  Step();
  EXPECT_EQ(Find("QuitButton"), nullptr);
  EXPECT_EQ(Find("QuitPanel"), nullptr);
  KeyDown("escape");
  Step();
  KeyUp("escape");
  Step(5);
  EXPECT_TRUE(Find("PlayButton"));
  EXPECT_EQ(engineRef().sceneName(), MainMenuScene);
  EXPECT_EQ(frame().Find("KeyHint")->text, "ARROWS choose   ENTER select");
}

// Coming back to the game after another window had the focus finds the run paused; on the
// other screens a loss of focus changes nothing.
TEST_F(GameFlowTest, LosingTheFocusInARunOpensThePauseMenu) {
  StepUntilScene(MainMenuScene, 200);
  Step();
  engine::InputFeed::LoseFocus();
  Step(3);
  EXPECT_TRUE(Find("PlayButton"));
  ASSERT_TRUE(engineRef().LoadScene(RunScene));
  Step(60);
  engine::InputFeed::LoseFocus();
  Step();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(Find("ResumeButton"));
  EXPECT_FALSE(Find("PauseButton"));
  engine::InputFeed::LoseFocus();
  Step(30);
  EXPECT_TRUE(Find("ResumeButton")) << "a second loss leaves it paused";
  Tap("ResumeButton", "Hud");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(engine::CallbackErrorCount(), errorsBefore_);
}

// The leaderboard view over the main menu takes what closes it: a tap on the play button under
// it, Escape or the gamepad's B close the view and do nothing else.
class LeaderboardViewTest : public GameFlowTest, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    auto board =
        std::make_unique<engine::LocalLeaderboard>(dataDir_ / "leaderboard.txt", LeaderboardId);
    board->SetScoreFormat([](int64_t score) { return FormatCount(score); });
    board->ReportScore(12345, LeaderboardId);
    board_ = board.get();
    engine::Leaderboard::Install(std::move(board));
    GameFlowTest::SetUp();
  }

  void Close(const std::string& with) {
    if (with == "tap") {
      Tap("PlayButton");
    } else if (with == "escape") {
      KeyDown(with);
      Step();
      KeyUp(with);
      Step(3);
    } else {
      engine::InputFeed::ButtonDown(with);
      Step();
      engine::InputFeed::ButtonUp(with);
      Step(3);
    }
  }

  std::vector<std::string> ViewTexts() const {
    std::vector<std::string> texts;
    for (const auto& item : frame().screenTexts) {
      if (item.objectName == "LeaderboardView") texts.push_back(item.text);
    }
    return texts;
  }

  engine::LocalLeaderboard* board_ = nullptr;
};

TEST_P(LeaderboardViewTest, WhatClosesTheViewReachesNothingUnderIt) {
  StepUntilScene(MainMenuScene, 200);
  for (int frame = 0; frame < 300 && !LeaderboardClient::PlayerAuthenticated; ++frame) Step();
  ASSERT_TRUE(Find("LeaderboardButton"));
  Tap("LeaderboardButton");
  Step(2);
  ASSERT_TRUE(board_->viewOpen());
  // The best of 0 the game reports before any run is no score.
  EXPECT_EQ(ViewTexts(), (std::vector<std::string>{"ALL-TIME BEST", "1.   12,345"}));
  const int clicks = PlayCount("click");

  Close(GetParam());
  EXPECT_FALSE(board_->viewOpen());
  EXPECT_TRUE(ViewTexts().empty());
  Step(5);
  EXPECT_EQ(engineRef().sceneName(), MainMenuScene);
  EXPECT_TRUE(Find("PlayButton")) << "the main panel is still shown";
  EXPECT_EQ(PlayCount("click"), clicks);

  Tap("PlayButton");  // with the view closed, the menu works as before
  StepUntilScene(HowToPlayScene, 10);
}

INSTANTIATE_TEST_SUITE_P(Dismissals, LeaderboardViewTest, testing::Values("tap", "escape", "b"));

}  // namespace
