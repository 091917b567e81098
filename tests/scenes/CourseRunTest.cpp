// Whole runs of the real course, seed by seed: with the bot pilot at the controls and with
// nobody at them, until the results show.
#include <iostream>

#include "scenes/Scenes.h"
#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RunWatch.h"

namespace {

using testing_support::RunFigures;

// Long enough for any run to end: fuel runs out in well under this many frames of 1/60 s.
constexpr int kFrameLimit = 60 * 60 * 4;
constexpr uint32_t kSeeds = 20;
// From here on only the last two sections come up.
constexpr float kLastRange = 800.0f;

class CourseRunTest : public testing_support::GameFixture {
 protected:
  RunFigures Run(uint32_t seed, bool bot) {
    engine_.reset();
    engine::Engine::Options options;
    options.fixedFrameSeconds = 1.0 / 60.0;
    options.seed = seed;
    options.dataDir = dataDir_;
    engine_ = std::make_unique<engine::Engine>(backend_, scenes_, options);
    EXPECT_TRUE(engine_->LoadScene(game::RunScene));
    RunFigures figures = testing_support::WatchRun(*engine_, backend_, bot, kFrameLimit);
    std::cout << "seed " << seed << (bot ? " bot: " : " no input: ") << figures.Line() << "\n";
    return figures;
  }
  void SetUp() override { game::RegisterScenes(scenes_); }
};

// Rocks slow the vehicle but never turn it over or crash it while it is upright; the vehicle
// and the ground below it stay in view, every landing with them; and a good player's runs go
// on into the last range of the course about half the time (39 of seeds 1-100 do; 9 of these
// 20).
TEST_F(CourseRunTest, TheBotsRunsAreFairKeepTheLandingInViewAndReachTheLastRange) {
  uint32_t farRuns = 0;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    const RunFigures run = Run(seed, true);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.rockCrashes, 0) << "rocks met by the cab of an upright vehicle";
    EXPECT_EQ(run.rockTumbles, 0) << "rock hits not back on both wheels within a second";
    EXPECT_GE(run.framesInView, run.framesWatched * 97 / 100);
    EXPECT_EQ(run.landingsOutOfView, 0);
    EXPECT_GT(run.lowestY, -2.0f);
    if (run.distance > kLastRange) ++farRuns;
  }
  EXPECT_GE(farRuns, kSeeds * 2 / 5);
}

class CourseRunWithoutInputTest : public CourseRunTest,
                                  public ::testing::WithParamInterface<uint32_t> {};

TEST_P(CourseRunWithoutInputTest, EndsEarlyButKeepsItsSpeedToTheFirstJump) {
  const RunFigures run = Run(GetParam(), false);
  EXPECT_TRUE(run.ended);
  EXPECT_LT(run.distance, 400.0f);
  EXPECT_GT(run.firstJumpSpeed, 6.0f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CourseRunWithoutInputTest, ::testing::Range(1u, kSeeds + 1));

}  // namespace
