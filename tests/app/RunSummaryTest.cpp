/*
 * Lets a bot play the run scene and checks that the counts in the summary line start again from
 * zero with each newly loaded run. Frames advance through StepWatched, so one summary object, kept
 * across the reloads, observes both the old run and the new one. The test reads the counts back
 * out of the printed line and compares the flips with its own tally, taken from the static flip
 * combo.
 */
#include "app/RunSummary.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "app/BotPilot.h"
#include "hud/FuelStages.h"
#include "hud/RunResults.h"
#include "run/FlipCounter.h"
#include "run/VehicleController.h"
#include "scenes/Scenes.h"
#include "state/Names.h"
#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace game;

constexpr const char* kCounts[] = {"flips", "landings", "targets", "crashes", "sections"};

// A run played by the bot in one engine, watched by the summary of a headless run.
class RunSummaryTest : public testing_support::GameFixture {
 protected:
  void SetUp() override { RegisterScenes(scenes_); }

  template <class T>
  T* Find() {
    for (const auto& object : world().objects()) {
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  void StepWatched() {
    Step();
    summary_.Observe(engineRef());
  }

  // The bot drives until `done` holds for the flips made so far (at most 90 s); returns the
  // flips, counted as the combo grows.
  template <class Done>
  int DriveUntil(Done done) {
    int flips = 0;
    // At 60 frames a second the cap is 5400 frames. `done` is asked before each frame, so a
    // condition that already holds costs no frame.
    for (int frame = 0; frame < 60 * 90 && !done(flips); ++frame) {
      bot_.Act(world());
      const int before = FlipCounter::FlipCombo;
      StepWatched();
      // A falling combo adds nothing: 2 to 3 adds 1, while 3 to 0 adds 0 instead of -3.
      flips += std::max(0, FlipCounter::FlipCombo - before);
    }
    return flips;
  }

  // A wall put where the crash sensor is, whichever way the vehicle faces: it ends the run's
  // fuel and stops it.
  void CrashIntoAWall() {
    glm::vec3 at{0.0f};
    for (const auto& object : world().objects()) {
      if (object->name() == "CrashSensor") at = object->transform().position();
    }
    engine::GameObject& wall = world().Create("TestWall");
    wall.SetTag(ObstacleTag);
    wall.transform().SetPosition(at);
    wall.AddComponent<engine::BoxCollider>().size = {0.3f, 4.0f, 1.0f};
    const int crashes = PlayCount("crash");
    for (int i = 0; i < 300 && PlayCount("crash") == crashes; ++i) StepWatched();
    ASSERT_GT(PlayCount("crash"), crashes);
  }

  void RetryFromTheResults() {
    RunResults* results = Find<RunResults>();
    for (int i = 0; i < 600 && !results->resultsShown; ++i) StepWatched();
    ASSERT_TRUE(results->resultsShown);
    PressOn(0, *results->buttonCamera, *results->retryButton);
    // Press and release fall in separate frames, so the button gets one frame in which it is held.
    StepWatched();
    ReleaseOn(0, *results->buttonCamera, *results->retryButton);
    StepUntilScene(LoadingScene);
    StepUntilScene(RunScene);
  }

  void StepUntilScene(const char* scene) {
    for (int i = 0; i < 5 && engineRef().sceneName() != scene; ++i) StepWatched();
    ASSERT_EQ(engineRef().sceneName(), scene);
  }

  int Value(const std::string& key) {
    std::istringstream line(summary_.Line(engineRef()));
    for (std::string pair; line >> pair;) {
      // The `=` makes the whole key match, not just the start of a longer one. A missing key
      // returns -1, which fails both the above-zero and the equal-to-zero checks.
      if (pair.starts_with(key + "=")) return std::stoi(pair.substr(key.size() + 1));
    }
    ADD_FAILURE() << "no " << key << " in " << summary_.Line(engineRef());
    return -1;
  }

  RunSummary summary_{backend_};
  BotPilot bot_;
};

TEST_F(RunSummaryTest, EveryCountIsOfTheRunLoadedLast) {
  for (const bool throughResults : {true, false}) {
    SCOPED_TRACE(throughResults ? "retry on the results screen" : "run scene loaded again");
    ASSERT_TRUE(engineRef().LoadScene(RunScene));
    bot_ = BotPilot{};
    const int firstRunFlips = DriveUntil([&](int flips) {
      return flips > 0 && Value("landings") > 0 && Value("targets") > 0 && Value("sections") > 0;
    });
    ASSERT_GT(firstRunFlips, 0);
    EXPECT_EQ(Value("flips"), firstRunFlips);
    CrashIntoAWall();
    for (const char* count : kCounts) EXPECT_GT(Value(count), 0) << count;

    if (throughResults) {
      RetryFromTheResults();
    } else {
      ASSERT_TRUE(engineRef().LoadScene(RunScene));
      // The direct load goes past StepWatched, so this frame is what shows the new run to the
      // summary.
      StepWatched();
    }
    for (const char* count : kCounts) EXPECT_EQ(Value(count), 0) << count;

    bot_ = BotPilot{};
    const int secondRunFlips = DriveUntil([](int flips) { return flips > 0; });
    ASSERT_GT(secondRunFlips, 0);
    // If the first run leaked in, 2 flips followed by 1 would read 3 here instead of 1.
    EXPECT_EQ(Value("flips"), secondRunFlips);
  }
}

}  // namespace
