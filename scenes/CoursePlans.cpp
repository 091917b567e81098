// The shapes of the course sections. Every section starts and ends level at height 0, so any
// two of them join. Items are placed relative to the features they belong to.
#include "scenes/CourseSections.h"

namespace game {

namespace {

using Kind = CourseItem::Kind;

CourseItem Target(float x, float lift = 0.0f) {
  return {Kind::Target, x, lift};
}
CourseItem Rock(float x) {
  return {Kind::Rock, x};
}
CourseItem Wall(float x) {
  return {Kind::Wall, x};
}
CourseItem Flag(float x) {
  return {Kind::AnimatedDecor, x};
}
CourseItem Plant(float x) {
  return {Kind::StillDecor, x};
}

// Gentle rolling ground with one small kicker: where every run starts.
SectionPlan Meadow() {
  SectionPlan plan;
  auto& p = plan.profile;
  p.Flat(8).Hump(6, 0.5f).Flat(3).Hump(5, 0.6f).Flat(2);
  const float kicker = p.end().x;
  p.Slope(2.0f, 0.7f).Ease(3.0f, -0.7f).Flat(3).Hump(6, 0.4f).Flat(2);
  plan.items = {Plant(2),
                Flag(6),
                Plant(12),
                Target(16.0f),
                Target(16.6f),
                Plant(20),
                Target(kicker + 3.5f, 0.7f),
                Target(kicker + 6),
                Flag(kicker + 9),
                Plant(p.end().x - 2)};
  return plan;
}

// Rolling hills with two small kickers and a rock in between.
SectionPlan Hills() {
  SectionPlan plan;
  auto& p = plan.profile;
  p.Flat(3).Hump(8, 1.0f).Flat(2);
  const float first = p.end().x;
  p.Slope(2.5f, 0.9f).Ease(4.0f, -0.9f).Flat(2);
  const float rock = p.end().x - 1.0f;
  p.Hump(7, 1.2f).Flat(2);
  const float second = p.end().x;
  p.Slope(2.0f, 0.8f).Ease(3.5f, -0.8f).Flat(4);
  plan.items = {Plant(1),
                Target(7, 0.3f),
                Flag(12),
                Target(first + 4, 1.1f),
                Target(first + 6.5f),
                Rock(rock),
                Plant(rock + 5),
                Target(second + 4, 1.0f),
                Target(second + 6),
                Flag(p.end().x - 1)};
  return plan;
}

// One long hill with a kicker on its crest and a steep landing slope.
SectionPlan Crest() {
  SectionPlan plan;
  auto& p = plan.profile;
  p.Flat(3).Ease(10, 2.0f).Flat(1);
  const float kicker = p.end().x + 1.0f;
  p.Slope(1.0f, 0.5f).Slope(2.0f, -1.4f).Ease(8.0f, -1.1f).Flat(4);
  const float rock = p.end().x - 1.0f;
  p.Hump(6, 0.5f).Flat(3);
  plan.items = {Flag(2),
                Plant(8),
                Target(kicker + 3.0f, 1.6f),
                Target(kicker + 5.5f, 1.0f),
                Target(kicker + 9.0f),
                Rock(rock),
                Plant(rock + 4),
                Target(p.end().x - 5, 0.6f),
                Flag(p.end().x - 1.5f)};
  return plan;
}

// A big jump off a plateau, then a kicker to hop a wall.
SectionPlan BigJump() {
  SectionPlan plan;
  auto& p = plan.profile;
  p.Flat(2).Ease(12, 3.0f).Flat(1.5f);
  const float kicker = p.end().x + 0.9f;
  p.Slope(0.9f, 0.5f).Slope(1.5f, -1.6f).Slope(6.0f, -1.9f).Flat(4);
  const float hop = p.end().x + 1.0f;
  p.Slope(1.0f, 0.55f).Ease(2.0f, -0.55f).Flat(6);
  plan.items = {Plant(1),
                Flag(8),
                Target(kicker + 3.0f, 1.8f),
                Target(kicker + 5.0f, 1.6f),
                Target(kicker + 7.0f, 1.0f),
                Target(kicker + 10.5f),
                Wall(hop + 3.0f),
                Target(hop + 5.5f, 0.3f),
                Target(hop + 7.0f),
                Flag(p.end().x - 1)};
  return plan;
}

// A long climb to the highest drop of the course: time for two flips.
SectionPlan BigDrop() {
  SectionPlan plan;
  auto& p = plan.profile;
  p.Flat(2).Ease(16, 5.0f).Flat(1);
  const float kicker = p.end().x + 0.9f;
  p.Slope(0.9f, 0.6f).Slope(1.2f, -1.8f).Ease(12.0f, -3.8f).Flat(3);
  const float rock = p.end().x;
  p.Flat(2).Hump(5, 0.7f).Flat(3);
  plan.items = {Plant(1),
                Flag(10),
                Target(kicker + 3.0f, 2.0f),
                Target(kicker + 6.0f, 2.0f),
                Target(kicker + 9.0f, 1.2f),
                Target(kicker + 12.0f, 0.3f),
                Rock(rock),
                Target(rock + 4.5f, 0.9f),
                Plant(p.end().x - 1.5f)};
  return plan;
}

}  // namespace

std::vector<SectionPlan> CourseSectionPlans() {
  return {Meadow(), Hills(), Crest(), BigJump(), BigDrop()};
}

}  // namespace game
