// SPDX-License-Identifier: MIT
// The designs the course is made up from, each laid over many draws, and the sections made of
// them over many course seeds.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "scenes/CourseDesigns.h"
#include "scenes/CourseSections.h"
#include "tests/support/GameFixture.h"

namespace {

using game::CourseItem;
using game::SectionPlan;

constexpr uint32_t kDraws = 300;
constexpr float kLookSpacing = 0.05f;
// Box2D takes the points of a chain closer than twice its linear slop (0.005) for one.
constexpr float kShortestPiece = 0.01f;

bool OnARamp(const SectionPlan& plan, float x) {
  return std::any_of(plan.ramps.begin(), plan.ramps.end(),
                     [x](const game::Span& ramp) { return x >= ramp.from && x <= ramp.to; });
}

SectionPlan Laid(const game::CourseDesign& design, uint32_t seed) {
  game::CourseDraw draw(seed);
  SectionPlan plan;
  plan.profile.Flat(2.0f);
  design.lay(plan, draw);
  return plan;
}

// Away from its ramps, so that the view, which widens with the vehicle's height, holds still
// between jumps (jumps have ramps, the designs of the ground between them none); its ground
// runs on forward, in pieces the physics can tell apart.
TEST(CourseDesignsTest, EveryDesignKeepsItsGroundWithinAUnitOfLevelAwayFromItsRamps) {
  ASSERT_GE(game::CourseDesigns().size(), 10u);
  for (const game::CourseDesign& design : game::CourseDesigns()) {
    SCOPED_TRACE(design.name);
    for (uint32_t seed = 1; seed <= kDraws; ++seed) {
      const SectionPlan plan = Laid(design, seed);
      ASSERT_EQ(plan.ramps.empty(), !design.jump) << "seed " << seed;
      ASSERT_NEAR(plan.profile.end().y, 0.0f, 1e-4f) << "seed " << seed;
      ASSERT_NEAR(plan.profile.endSlope(), 0.0f, 1e-4f) << "seed " << seed;
      const std::vector<glm::vec2>& points = plan.profile.points();
      for (size_t i = 1; i < points.size(); ++i) {
        ASSERT_GT(points[i].x, points[i - 1].x) << "seed " << seed << " point " << i;
        ASSERT_GT(glm::distance(points[i], points[i - 1]), kShortestPiece) << "seed " << seed;
      }
      for (float x = 0.0f; x <= plan.profile.end().x; x += kLookSpacing) {
        if (OnARamp(plan, x)) continue;
        ASSERT_LE(std::abs(plan.profile.HeightAt(x)), 1.0f) << "seed " << seed << " at " << x;
      }
    }
  }
}

struct SectionFigures {
  float highest = 0.0f;  // of its ground: its highest lip
  int walls = 0;
};

SectionFigures Measure(const SectionPlan& plan) {
  SectionFigures figures;
  for (const glm::vec2& point : plan.profile.points()) {
    figures.highest = std::max(figures.highest, point.y);
  }
  figures.walls = static_cast<int>(
      std::count_if(plan.items.begin(), plan.items.end(),
                    [](const CourseItem& item) { return item.kind == CourseItem::Kind::Wall; }));
  return figures;
}

// The sections the course ends up alternating jump higher than the start and put walls in the
// way, which the first ones never do.
TEST(CourseDesignsTest, TheSectionsThatComeInLaterAskForMore) {
  float highest[5] = {};
  int walls[5] = {};
  for (uint32_t seed = 1; seed <= kDraws; ++seed) {
    const std::vector<SectionPlan> plans = game::CourseSectionPlans(seed);
    ASSERT_EQ(plans.size(), 5u);
    for (size_t i = 0; i < plans.size(); ++i) {
      const SectionFigures figures = Measure(plans[i]);
      highest[i] += figures.highest / kDraws;
      walls[i] += figures.walls;
    }
  }
  EXPECT_EQ(walls[0] + walls[1] + walls[2], 0);
  EXPECT_GT(walls[4], static_cast<int>(kDraws) / 4);
  EXPECT_GT(highest[3], highest[0] + 0.4f);
  EXPECT_GT(highest[4], highest[0] + 0.6f);
  EXPECT_GT(highest[4], highest[2]);
}

}  // namespace
