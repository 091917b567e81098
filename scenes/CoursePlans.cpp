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

// A steep ramp off level ground with a drop straight back; returns where its lip is.
float Kicker(CourseProfile& p, float rise, float steepness = 0.85f) {
  p.Slope(rise / steepness, rise);
  const float lip = p.end().x;
  p.Slope(rise * 0.9f, -rise);
  return lip;
}

// A hill with a kicker on its top and its far side to land on; returns where the lip is.
float LaunchHill(CourseProfile& p, float height, float kick) {
  p.Ease(height * 4.0f, height).Slope(kick / 0.85f, kick);
  const float lip = p.end().x;
  p.Slope(0.7f, -(kick + 0.3f)).Ease(height * 3.0f, -(height - 0.3f));
  return lip;
}

// Gentle rolling ground and one small kicker: where every run starts.
SectionPlan Meadow() {
  SectionPlan plan;
  auto& p = plan.profile;
  p.Flat(8).Hump(6, 0.4f).Flat(3).Hump(5, 0.6f).Flat(3);
  const float lip = Kicker(p, 0.6f);
  p.Flat(8).Hump(6, 0.4f).Flat(3);
  plan.items = {Plant(2),
                Flag(6),
                Plant(12),
                Target(16.0f),
                Target(16.6f),
                Plant(20),
                Target(lip + 2.5f, 1.0f),
                Target(lip + 5.0f),
                Flag(lip + 9.0f),
                Plant(p.end().x - 2)};
  return plan;
}

// Rolling hills, a first hill to launch from, a rock and a kicker.
SectionPlan Hills() {
  SectionPlan plan;
  auto& p = plan.profile;
  p.Flat(3).Hump(8, 1.0f).Flat(2);
  const float hill = LaunchHill(p, 1.0f, 0.5f);
  p.Flat(4);
  const float rock = p.end().x - 1.5f;
  p.Hump(7, 1.2f).Flat(2);
  const float lip = Kicker(p, 0.7f);
  p.Flat(7);
  plan.items = {Plant(1),
                Target(7, 0.3f),
                Flag(11.5f),
                Target(hill + 3.0f, 1.6f),
                Target(hill + 6.0f, 0.6f),
                Rock(rock),
                Plant(rock + 4),
                Target(lip + 2.5f, 1.1f),
                Target(lip + 5.5f),
                Flag(p.end().x - 1)};
  return plan;
}

// One big hill to launch from, then a kicker.
SectionPlan Crest() {
  SectionPlan plan;
  auto& p = plan.profile;
  p.Flat(3);
  const float hill = LaunchHill(p, 2.0f, 0.6f);
  p.Flat(4);
  const float rock = p.end().x - 1.5f;
  p.Hump(6, 0.5f).Flat(2);
  const float lip = Kicker(p, 0.8f);
  p.Flat(8);
  plan.items = {Flag(2),
                Plant(8),
                Target(hill + 2.5f, 2.0f),
                Target(hill + 5.5f, 1.4f),
                Target(hill + 8.5f, 0.4f),
                Rock(rock),
                Plant(rock + 4),
                Target(lip + 2.5f, 1.3f),
                Target(lip + 6.0f),
                Flag(p.end().x - 1.5f)};
  return plan;
}

// Kickers one after another off level ground: long flights, short runs between them, a wall
// to clear and a rock to avoid. A flight off one of these kickers rises about 3.5 above the
// ground and comes down some 10 units after the lip.
SectionPlan Kickers() {
  SectionPlan plan;
  auto& p = plan.profile;
  p.Flat(3);
  float lips[4];
  for (float& lip : lips) {
    lip = Kicker(p, 1.0f, 1.0f);
    p.Flat(14.0f);
  }
  plan.items = {Plant(1),
                Target(lips[0] + 5.0f, 3.0f),
                Target(lips[0] + 11.5f),
                Target(lips[0] + 12.2f),
                Rock(lips[1] - 3.0f),
                Target(lips[1] + 2.5f, 2.6f),
                Flag(lips[1] + 8.5f),
                Target(lips[1] + 12.0f),
                Wall(lips[2] + 3.0f),
                Target(lips[2] + 7.5f, 2.6f),
                Target(lips[2] + 11.5f),
                Target(lips[3] + 5.0f, 3.0f),
                Target(lips[3] + 11.8f),
                Plant(p.end().x - 1)};
  return plan;
}

// Big air: a steep kicker over a wall, the highest hill to launch from, and a last kicker.
SectionPlan BigAir() {
  SectionPlan plan;
  auto& p = plan.profile;
  p.Flat(3);
  const float first = Kicker(p, 1.0f, 1.0f);
  p.Flat(14.0f);
  const float hill = LaunchHill(p, 2.5f, 0.6f);
  p.Flat(5);
  const float rock = p.end().x - 1.0f;
  p.Flat(2);
  const float last = Kicker(p, 1.0f, 1.0f);
  p.Flat(14.0f);
  plan.items = {Plant(1),
                Wall(first + 3.0f),
                Target(first + 5.0f, 3.0f),
                Target(first + 11.5f),
                Flag(first + 13.5f),
                Target(hill + 3.0f, 2.6f),
                Target(hill + 7.0f, 1.6f),
                Target(hill + 11.0f),
                Rock(rock),
                Target(last + 7.5f, 2.6f),
                Target(last + 11.5f),
                Plant(p.end().x - 1)};
  return plan;
}

}  // namespace

std::vector<SectionPlan> CourseSectionPlans() {
  return {Meadow(), Hills(), Crest(), Kickers(), BigAir()};
}

}  // namespace game
