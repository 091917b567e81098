// The shapes of the course sections. Every section starts and ends level at the same height,
// so any two of them join, and is a whole number of ground tiles long, so the ground's texture
// carries on across every join. Jumps are low and long: a curved ramp throws the vehicle up
// at a moderate angle and the ground falls away under the flight to a downhill landing, so the
// view that follows the vehicle keeps the ground below it in sight. Items are placed relative
// to the features they belong to.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/PortableMath.h"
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

float Steepness(float degrees) {
  return engine::PortableMath::Tan(degrees * std::numbers::pi_v<float> / 180.0f);
}

// The flight every jump is shaped around: the vehicle leaves the lip at its top speed along x
// (the drive holds the speed along x whatever the slope) and rises as steeply as the lip.
constexpr float kTakeOffSpeed = 7.2f;
// Along the falling half of a flight the ground stays at most this far below the wheels...
constexpr float kMostClearance = 1.6f;
// ...and near the landing it comes up to meet them at this slope relative to the flight, so
// the vehicle comes down on a downhill slope a little less steep than its fall.
constexpr float kLandingSlack = 0.35f;
constexpr float kLipDrop = 0.3f;    // drop right behind a lip
constexpr float kRampCurve = 3.0f;  // length of the curve at the foot of a ramp
constexpr float kRunOut = 3.0f;     // length of the curve from a landing hill to level ground
constexpr float kStep = 0.25f;      // spacing of the points of a landing hill

// A jump: a ramp that curves up from whatever slope the ground has and runs straight at the
// angle of its lip, then a landing hill shaped around the flight from the lip. Jumps follow one
// another: a landing hill's foot is the next ramp's.
struct Jump {
  float lip;      // height of the lip in the section
  float degrees;  // angle of the lip
  float airtime;  // seconds from the lip to the landing, taken at full speed
};

// Height of the wheels above the lip at a distance x along a full-speed flight.
float FlightHeight(float steepness, float x) {
  return steepness * x - kGravity * x * x / (2.0f * kTakeOffSpeed * kTakeOffSpeed);
}

void AddRamp(CourseProfile& p, float lip, float steepness) {
  p.Bend(kRampCurve, steepness);
  const float rest = lip - p.end().y;
  if (rest > 0.0f) p.Slope(rest / steepness, rest);
}

// Level under the rising half of the flight, then falling with it, never rising again.
void AddLandingHill(CourseProfile& p, float steepness, float airtime) {
  const float lip = p.end().y;
  const float touchdown = kTakeOffSpeed * airtime;
  const float apex = steepness * kTakeOffSpeed * kTakeOffSpeed / kGravity;
  float ground = lip;
  for (float x = kStep; x < touchdown + kStep * 0.5f; x += kStep) {
    const float clearance = std::min(kMostClearance, kLandingSlack * (touchdown - x));
    float wanted = lip - kLipDrop;
    if (x > apex) wanted = std::min(wanted, lip + FlightHeight(steepness, x) - clearance);
    const float next = std::min(ground, wanted);
    p.Slope(kStep, next - ground);
    ground = next;
  }
}

// Lays a jump from wherever the ground has come to; returns where its lip is.
float AddJump(CourseProfile& p, const Jump& jump) {
  const float steepness = Steepness(jump.degrees);
  AddRamp(p, jump.lip, steepness);
  const float lip = p.end().x;
  AddLandingHill(p, steepness, jump.airtime);
  return lip;
}

// From the foot of a landing hill back to level ground, then to the height every section
// starts and ends at.
void RunOut(CourseProfile& p) {
  p.Bend(kRunOut, 0.0f);
}
void GoHome(CourseProfile& p, float length) {
  p.Ease(length, -p.end().y).Flat(3.0f);
}

// Where every run starts: level ground and low humps that a careless run keeps its speed over,
// then the first real jump and two more.
SectionPlan Meadow() {
  SectionPlan plan;
  auto& p = plan.profile;
  p.Flat(8).Hump(8, 0.2f).Flat(3).Hump(7, 0.2f).Flat(4);
  const float a = AddJump(p, {0.7f, 26.0f, 2.2f});
  const float b = AddJump(p, {0.8f, 28.0f, 2.4f});
  const float c = AddJump(p, {0.8f, 30.0f, 2.5f});
  RunOut(p);
  GoHome(p, 6);
  plan.items = {Plant(2),
                Flag(6),
                Target(12.5f),
                Plant(17),
                Target(21.0f),
                Target(a + 6, 1.6f),
                Target(a + 12, 0.8f),
                Flag(a + 15),
                Target(b + 7, 2.0f),
                Target(b + 14, 0.8f),
                Target(c + 7, 2.2f),
                Flag(c + 21)};
  return plan;
}

// Rolling hills around two pairs of jumps, and a rock on the level ground between them.
SectionPlan Hills() {
  SectionPlan plan;
  auto& p = plan.profile;
  p.Flat(3).Hump(8, 0.5f).Flat(2);
  const float a = AddJump(p, {0.8f, 30.0f, 2.5f});
  const float b = AddJump(p, {0.8f, 30.0f, 2.5f});
  RunOut(p);
  p.Flat(8);
  const float rock = p.end().x - 4.0f;
  p.Hump(6, 0.4f).Flat(1);
  const float c = AddJump(p, {1.0f, 30.0f, 2.5f});
  const float d = AddJump(p, {1.0f, 30.0f, 2.5f});
  RunOut(p);
  GoHome(p, 6);
  plan.items = {Plant(1),
                Target(7, 0.8f),
                Target(a + 7, 2.2f),
                Target(a + 14, 0.8f),
                Target(b + 7, 2.2f),
                Flag(b + 21),
                Rock(rock),
                Target(c + 7, 2.2f),
                Target(c + 14, 0.8f),
                Target(d + 7, 2.2f),
                Plant(d + 22),
                Flag(d + 25)};
  return plan;
}

// A long climb to a crest and two big jumps off it, a rock, and two more jumps.
SectionPlan Crest() {
  SectionPlan plan;
  auto& p = plan.profile;
  p.Flat(3).Ease(12, 1.4f).Flat(1);
  const float a = AddJump(p, {1.8f, 30.0f, 2.6f});
  const float b = AddJump(p, {1.8f, 30.0f, 2.5f});
  RunOut(p);
  p.Flat(8);
  const float rock = p.end().x - 4.0f;
  const float c = AddJump(p, {1.0f, 30.0f, 2.5f});
  const float d = AddJump(p, {1.0f, 30.0f, 2.5f});
  RunOut(p);
  GoHome(p, 6);
  plan.items = {Flag(2),
                Plant(9),
                Target(a + 7, 2.3f),
                Target(a + 14, 0.8f),
                Target(b + 7, 2.2f),
                Plant(b + 21),
                Rock(rock),
                Target(c + 7, 2.2f),
                Target(c + 14, 0.8f),
                Target(d + 7, 2.2f),
                Target(d + 14, 0.8f),
                Flag(d + 22)};
  return plan;
}

// Jumps one after another with little ground between them, a rock to avoid and a wall under
// a flight that only a jump taken too slowly meets.
SectionPlan Kickers() {
  SectionPlan plan;
  auto& p = plan.profile;
  p.Flat(3);
  const Jump jump{0.9f, 30.0f, 2.5f};
  const float a = AddJump(p, jump);
  const float b = AddJump(p, jump);
  RunOut(p);
  p.Flat(8);
  const float rock = p.end().x - 4.0f;
  const float c = AddJump(p, jump);
  const float d = AddJump(p, jump);
  const float e = AddJump(p, jump);
  RunOut(p);
  GoHome(p, 6);
  plan.items = {Plant(1),
                Target(a + 7, 2.2f),
                Target(b + 7, 2.2f),
                Flag(b + 21),
                Rock(rock),
                Target(c + 7, 2.2f),
                Target(c + 14, 0.8f),
                Wall(d + 7.2f),
                Target(d + 4, 1.8f),
                Target(e + 7, 2.2f),
                Target(e + 14, 0.8f),
                Plant(e + 22)};
  return plan;
}

// Big air: long climbs to the highest lips, a wall under the first flight, a rock and a last
// big jump.
SectionPlan BigAir() {
  SectionPlan plan;
  auto& p = plan.profile;
  p.Flat(3).Ease(10, 1.0f).Flat(2).Ease(10, 1.2f).Flat(1);
  const float a = AddJump(p, {2.6f, 32.0f, 2.6f});
  const float b = AddJump(p, {2.6f, 30.0f, 2.6f});
  RunOut(p);
  p.Flat(8);
  const float rock = p.end().x - 4.0f;
  p.Ease(10, 1.0f).Flat(1);
  const float c = AddJump(p, {2.6f, 30.0f, 2.7f});
  RunOut(p);
  GoHome(p, 8);
  plan.items = {Plant(1),
                Wall(a + 8.0f),
                Target(a + 5, 2.4f),
                Target(a + 14, 1.0f),
                Target(b + 7, 2.4f),
                Target(b + 14, 0.8f),
                Flag(b + 22),
                Rock(rock),
                Target(c + 7, 2.5f),
                Target(c + 12, 1.6f),
                Target(c + 16, 0.6f),
                Plant(c + 24)};
  return plan;
}

}  // namespace

std::vector<SectionPlan> CourseSectionPlans() {
  std::vector<SectionPlan> plans{Meadow(), Hills(), Crest(), Kickers(), BigAir()};
  for (SectionPlan& plan : plans) plan.profile.FlatToMultipleOf(kGroundTile);
  return plans;
}

}  // namespace game
