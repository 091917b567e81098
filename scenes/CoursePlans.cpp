// SPDX-License-Identifier: MIT
// The run's five sections, made up from its seed: each a run of the course's designs drawn from
// the difficulties its place in the recycler calls for, gentle at the start and bold in the
// sections that come into play furthest along. Every section starts and ends level at the same
// height, so any two of them join, and is a whole number of ground tiles long, so the ground's
// texture carries on across every join.
#include <algorithm>

#include "scenes/CourseDesigns.h"
#include "scenes/CourseSections.h"

namespace game {

namespace {

// How each section is made up, in the recycler's order: the start, the two that come in first,
// then the two that the course ends up alternating. Each draws its designs from its
// difficulties and lays level ground before each one: short in the first sections, so that a
// player who flips wins back much of what the ground between jumps burns, long in the last
// ones, where even the best burn more fuel than they win back and a run comes to its end.
struct SectionMakeUp {
  std::vector<Difficulty> difficulties;
  float shortestRunUp;
  float longestRunUp;
};
const SectionMakeUp kSectionMakeUps[] = {
    {{Difficulty::Gentle}, 1.0f, 2.0f}, {{Difficulty::Gentle, Difficulty::Steady}, 1.0f, 2.0f},
    {{Difficulty::Steady}, 1.0f, 2.0f}, {{Difficulty::Steady, Difficulty::Bold}, 8.0f, 12.0f},
    {{Difficulty::Bold}, 14.0f, 18.0f},
};
// Level ground where the vehicle drops onto the course, before the first design.
constexpr float kStartRunUp = 9.0f;
constexpr float kRunUp = 3.0f;
// Courses a run's seed picks from.
constexpr int kCourseSeeds = 1 << 30;
// The share of designs that are jumps.
constexpr float kJumpShare = 0.9f;
// A section is made up of designs until it is at least this long.
constexpr float kLeastLength = 100.0f;

// A design of one of the difficulties, never the one laid just before: mostly a jump, since
// flips, which keep a run going, are made in the air, and never two stretches without one in
// a row.
const CourseDesign& DrawDesign(const std::vector<Difficulty>& difficulties,
                               const CourseDesign* last, CourseDraw& draw) {
  const bool jump = (last && !last->jump) || draw.Chance(kJumpShare);
  std::vector<const CourseDesign*> jumps, grounds;
  for (const CourseDesign& design : CourseDesigns()) {
    const bool fits = std::find(difficulties.begin(), difficulties.end(), design.difficulty) !=
                      difficulties.end();
    if (fits && &design != last) (design.jump ? jumps : grounds).push_back(&design);
  }
  // Bold sections have no stretch without a jump.
  const auto& candidates = jump || grounds.empty() ? jumps : grounds;
  return *candidates[static_cast<size_t>(draw.Below(static_cast<int>(candidates.size())))];
}

SectionPlan MakeSection(const SectionMakeUp& makeUp, float runUp, CourseDraw& draw) {
  SectionPlan plan;
  plan.profile.Flat(runUp);
  const CourseDesign* last = nullptr;
  while (plan.profile.end().x < kLeastLength) {
    last = &DrawDesign(makeUp.difficulties, last, draw);
    plan.profile.Flat(draw.Between(makeUp.shortestRunUp, makeUp.longestRunUp));
    last->lay(plan, draw);
  }
  plan.profile.Flat(kRunUp).FlatToMultipleOf(kGroundTile);
  return plan;
}

}  // namespace

uint32_t DrawCourseSeed() {
  return static_cast<uint32_t>(engine::Random::Range(0, kCourseSeeds));
}

std::vector<SectionPlan> CourseSectionPlans(uint32_t seed) {
  CourseDraw draw(seed);
  std::vector<SectionPlan> plans;
  for (const SectionMakeUp& makeUp : kSectionMakeUps) {
    plans.push_back(MakeSection(makeUp, plans.empty() ? kStartRunUp : kRunUp, draw));
  }
  return plans;
}

}  // namespace game
