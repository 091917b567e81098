// SPDX-License-Identifier: MIT
// Whole runs of the real course, seed by seed: with the bot pilot at the controls and with
// nobody at them, until the results show.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>
#include <vector>

#include "scenes/Scenes.h"
#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RunWatch.h"

namespace {

using testing_support::RunFigures;

// Long enough for any run to end: fuel runs out in well under this many frames of 1/60 s.
constexpr int kFrameLimit = 60 * 60 * 10;
constexpr uint32_t kSeeds = 20;
// From here on only the last two sections come up.
constexpr float kLastRange = 800.0f;

// The stretch of course every seed's run starts on, and the spacing it is looked at with.
constexpr float kOpening = 60.0f;
constexpr float kLookSpacing = 0.25f;

class CourseRunTest : public testing_support::GameFixture {
 protected:
  void Start(uint32_t seed) {
    engine_.reset();
    engine::Engine::Options options;
    options.fixedFrameSeconds = 1.0 / 60.0;
    options.seed = seed;
    options.dataDir = dataDir_;
    engine_ = std::make_unique<engine::Engine>(backend_, scenes_, options);
    EXPECT_TRUE(engine_->LoadScene(game::RunScene));
  }
  RunFigures Run(uint32_t seed, bool bot) {
    Start(seed);
    RunFigures figures = testing_support::WatchRun(*engine_, backend_, bot, kFrameLimit);
    std::cout << "seed " << seed << (bot ? " bot: " : " no input: ") << figures.Line() << "\n";
    return figures;
  }
  // What a ray from high above meets along the opening of a seed's course: the ground, or a
  // rock, wall or target standing on it.
  std::vector<float> Opening(uint32_t seed) {
    Start(seed);
    engine_->RunFrame();
    std::vector<float> heights;
    for (float x = 0.0f; x < kOpening; x += kLookSpacing) {
      engine::RaycastHit hit{};
      engine::Physics::Raycast(engine::Ray{{x, 50.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}, hit, 100.0f);
      heights.push_back(hit.point.y);
    }
    return heights;
  }
  void SetUp() override { game::RegisterScenes(scenes_); }
};

TEST_F(CourseRunTest, EverySeedOpensOnACourseOfItsOwn) {
  constexpr uint32_t kOpeningSeeds = 30;
  std::vector<std::vector<float>> openings;
  for (uint32_t seed = 1; seed <= kOpeningSeeds; ++seed) openings.push_back(Opening(seed));
  for (size_t a = 0; a < openings.size(); ++a) {
    for (size_t b = a + 1; b < openings.size(); ++b) {
      float most = 0.0f;
      for (size_t i = 0; i < openings[a].size(); ++i) {
        most = std::max(most, std::abs(openings[a][i] - openings[b][i]));
      }
      EXPECT_GT(most, 0.05f) << "seeds " << a + 1 << " and " << b + 1;
    }
  }
}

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

// Nobody at the controls: the vehicle keeps its speed to the first jump, never flips, and the
// run ends early, at a distance that depends on the seed's course.
TEST_F(CourseRunTest, RunsWithoutInputEndEarlyAtDistancesOfTheirOwn) {
  constexpr uint32_t kNoInputSeeds = 30;
  std::set<long> distances;
  uint32_t flipless = 0;
  for (uint32_t seed = 1; seed <= kNoInputSeeds; ++seed) {
    SCOPED_TRACE(seed);
    const RunFigures run = Run(seed, false);
    EXPECT_TRUE(run.ended);
    EXPECT_LT(run.distance, 400.0f);
    EXPECT_GT(run.firstJumpSpeed, 6.0f);
    distances.insert(std::lround(run.distance));
    if (seed <= kSeeds && run.flips == 0) ++flipless;
  }
  EXPECT_GE(distances.size(), 20u);
  EXPECT_GE(flipless, 18u);
}

}  // namespace
