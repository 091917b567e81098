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

// A kicker: a steep ramp and a drop straight back to the ground it rose from.
void Kicker(CourseProfile& p, float rise, float steepness) {
  p.Slope(rise / steepness, rise).Slope(rise * 0.9f, -rise);
}

// Kickers one after another off level ground: long flights, short runs between them.
SectionPlan Kickers() {
  SectionPlan plan;
  auto& p = plan.profile;
  p.Flat(3);
  std::vector<float> kickers;
  for (int i = 0; i < 4; ++i) {
    kickers.push_back(p.end().x);
    Kicker(p, 0.8f, 0.85f);
    p.Flat(9.5f);
  }
  const float k0 = kickers[0], k1 = kickers[1], k2 = kickers[2], k3 = kickers[3];
  plan.items = {Plant(1),
                Target(k0 + 4.0f, 1.6f),
                Target(k0 + 7.5f),
                Rock(k1 - 1.5f),
                Target(k1 + 4.5f, 1.8f),
                Flag(k1 + 9.0f),
                Wall(k2 + 3.0f),
                Target(k2 + 5.5f, 1.2f),
                Target(k2 + 8.0f),
                Target(k3 + 3.5f, 1.9f),
                Target(k3 + 6.5f, 1.0f),
                Plant(p.end().x - 1)};
  return plan;
}

// Big air: a steep kicker, a drop off a hill onto a long landing slope, and a last kicker.
SectionPlan BigAir() {
  SectionPlan plan;
  auto& p = plan.profile;
  p.Flat(3);
  const float first = p.end().x;
  Kicker(p, 1.0f, 1.0f);
  p.Flat(10).Ease(8, 2.5f).Flat(1);
  const float drop = p.end().x;
  p.Slope(0.9f, 0.6f).Slope(1.5f, -1.6f).Ease(8.0f, -1.5f).Flat(3);
  const float last = p.end().x;
  Kicker(p, 0.8f, 0.85f);
  p.Flat(9);
  plan.items = {Plant(1),
                Target(first + 4.5f, 2.0f),
                Target(first + 8.0f, 0.6f),
                Flag(first + 12.0f),
                Target(drop + 3.5f, 2.0f),
                Target(drop + 7.0f, 1.5f),
                Rock(drop + 12.5f),
                Wall(last + 3.0f),
                Target(last + 6.0f, 1.0f),
                Target(last + 8.5f),
                Plant(p.end().x - 1)};
  return plan;
}

}  // namespace

std::vector<SectionPlan> CourseSectionPlans() {
  return {Meadow(), Hills(), Crest(), Kickers(), BigAir()};
}

}  // namespace game
