// SPDX-License-Identifier: MIT
// The designs the course's sections are made up from. Jumps are low and long: a curved ramp
// throws the vehicle up at a moderate angle and the ground falls away under the flight to a
// downhill landing, so the view that follows the vehicle keeps the ground below it in sight.
// Between jumps the ground keeps within a unit of the course's level. Items are placed
// relative to the features they belong to.
#include "scenes/CourseDesigns.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/PortableMath.h"

namespace game {

namespace {

using Kind = CourseItem::Kind;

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
// Between jumps the ground keeps within this of the course's level.
constexpr float kLowestLevel = -0.95f;
constexpr float kStep = 0.25f;  // spacing of the points of a landing hill
// Targets hang this far above the wheels' path, where the front of the vehicle meets them.
constexpr float kTargetAboveWheels = 0.15f;
// A wall stands where a flight at full speed clears it by this much at least.
constexpr float kWallHeight = 0.7f;
constexpr float kWallClearance = 0.7f;
// A gap's floor, under the flight, and how steeply its far side climbs out of it.
constexpr float kGapFloor = -0.45f;
constexpr float kGapClimb = 0.7f;
// The far side climbs at least this far, up to the landing hill or above it where the hill
// comes down lower.
constexpr float kLeastGapClimb = 0.3f;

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

// A jump as laid: where its lip is and how the flight from it goes.
struct Jump {
  float lipX = 0.0f;
  float lipY = 0.0f;
  float steepness = 0.0f;
  float touchdownX = 0.0f;

  // Height of the wheels at x along a full-speed flight.
  float WheelsAt(float x) const {
    const float d = x - lipX;
    return lipY + steepness * d - kGravity * d * d / (2.0f * kTakeOffSpeed * kTakeOffSpeed);
  }
  float ApexX() const { return lipX + steepness * kTakeOffSpeed * kTakeOffSpeed / kGravity; }
};

// Seconds from the lip until a full-speed flight comes down to a level.
float AirtimeDownTo(float lip, float steepness, float level) {
  const float rise = steepness * kTakeOffSpeed;
  return (rise + std::sqrt(rise * rise + 2.0f * kGravity * (lip - level))) / kGravity;
}

// A curve up from level ground to the lip's angle, then straight on up to the lip.
void AddRamp(CourseProfile& p, float lip, float steepness) {
  p.Bend(kRampCurve, steepness);
  const float rest = lip - p.end().y;
  if (rest > 0.0f) p.Slope(rest / steepness, rest);
}

// Where the landing hill under a flight lies: level with the lip's foot under the rising half,
// then falling with the flight, never rising again, up to the touchdown.
float LandingGround(const Jump& jump, float x, float ground) {
  const float clearance = std::min(kMostClearance, kLandingSlack * (jump.touchdownX - x));
  float wanted = jump.lipY - kLipDrop;
  if (x > jump.ApexX()) wanted = std::min(wanted, jump.WheelsAt(x) - clearance);
  return std::min(ground, wanted);
}

void AddLandingHill(CourseProfile& p, const Jump& jump) {
  float ground = p.end().y;
  for (float x = p.end().x + kStep; x < jump.touchdownX + kStep * 0.5f; x += kStep) {
    const float next = LandingGround(jump, x, ground);
    p.Slope(kStep, next - ground);
    ground = next;
  }
}

struct Range {
  float low;
  float high;
};

// A jump's sizes: how high its lip stands, how steep it is (degrees) and the level of the
// course its flight comes down to.
struct JumpSize {
  float lip;
  float degrees;
  float landing;
};

// The sizes are drawn one after another in this order, written out: the order in which the
// arguments of one call are worked out differs between compilers.
JumpSize DrawJumpSize(CourseDraw& draw, Range lip, Range degrees, Range landing) {
  JumpSize size{};
  size.landing = draw.Between(landing.low, landing.high);
  size.degrees = draw.Between(degrees.low, degrees.high);
  size.lip = draw.Between(lip.low, lip.high);
  return size;
}

// Lays a ramp up to a lip and says how the flight from it goes at full speed.
Jump AddTakeOff(SectionPlan& plan, const JumpSize& size) {
  CourseProfile& p = plan.profile;
  const float steepness = Steepness(size.degrees);
  const float from = p.end().x;
  AddRamp(p, size.lip, steepness);
  Jump jump{p.end().x, p.end().y, steepness, 0.0f};
  jump.touchdownX = jump.lipX + kTakeOffSpeed * AirtimeDownTo(jump.lipY, steepness, size.landing);
  plan.ramps.push_back({from, jump.touchdownX});
  return jump;
}

Jump AddJump(SectionPlan& plan, const JumpSize& size) {
  const Jump jump = AddTakeOff(plan, size);
  AddLandingHill(plan.profile, jump);
  return jump;
}

// From the foot of a landing hill back to level ground, bottoming out no lower than the lowest
// the course goes between jumps, then back to the course's level.
void GoHome(SectionPlan& plan, float length) {
  CourseProfile& p = plan.profile;
  const float from = p.end().x;
  const float slope = p.endSlope();
  const float room = p.end().y - kLowestLevel;
  const float runOut = slope < 0.0f ? std::min(kRunOut, 2.0f * room / -slope) : kRunOut;
  p.Bend(std::max(runOut, kStep), 0.0f);
  plan.ramps.push_back({from, p.end().x});
  p.Ease(length, -p.end().y).Flat(0.5f);
}

// A target on the flight's path at x, where the vehicle's front passes.
CourseItem TargetOnFlight(const SectionPlan& plan, const Jump& jump, float x) {
  return Target(x, jump.WheelsAt(x) + kTargetAboveWheels - plan.profile.HeightAt(x));
}

// Targets along a flight: at its top, and one or two on the way down.
void AddFlightTargets(SectionPlan& plan, const Jump& jump, CourseDraw& draw) {
  const float apex = jump.ApexX();
  plan.items.push_back(TargetOnFlight(plan, jump, apex));
  const float down = apex + (jump.touchdownX - apex) * draw.Between(0.4f, 0.6f);
  if (draw.Chance(0.7f)) plan.items.push_back(TargetOnFlight(plan, jump, down));
}

// A plant or a flag on the level ground the design starts on.
void AddDecor(SectionPlan& plan, CourseDraw& draw) {
  const float x = plan.profile.end().x - draw.Between(0.5f, 1.5f);
  plan.items.push_back(draw.Chance(0.5f) ? Flag(x) : Plant(x));
}

// A kicker and its landing, back to the course's level.
void LayKicker(SectionPlan& plan, CourseDraw& draw, Range lip, Range degrees) {
  AddDecor(plan, draw);
  const Jump jump = AddJump(plan, DrawJumpSize(draw, lip, degrees, {-0.5f, -0.2f}));
  AddFlightTargets(plan, jump, draw);
  GoHome(plan, draw.Between(2.0f, 3.0f));
}

// Low humps in a row that a careless run keeps its speed over; targets on some of them.
void LayRollers(SectionPlan& plan, CourseDraw& draw) {
  CourseProfile& p = plan.profile;
  const int humps = 2 + draw.Below(2);
  for (int i = 0; i < humps; ++i) {
    const float length = draw.Between(3.5f, 5.5f);
    const float height = draw.Between(0.15f, 0.35f);
    if (draw.Chance(0.5f)) plan.items.push_back(Target(p.end().x + length / 2, height + 0.3f));
    p.Hump(length, height).Flat(draw.Between(0.5f, 1.5f));
  }
  AddDecor(plan, draw);
}

// One broad smooth crest that lifts the vehicle off its wheels at speed.
void LayCrest(SectionPlan& plan, CourseDraw& draw) {
  CourseProfile& p = plan.profile;
  AddDecor(plan, draw);
  const float length = draw.Between(8.0f, 12.0f);
  const float height = draw.Between(0.5f, 0.9f);
  plan.items.push_back(Target(p.end().x + length * 0.5f, draw.Between(0.4f, 0.9f)));
  p.Hump(length, height).Flat(draw.Between(1.0f, 2.0f));
}

void LayLowKicker(SectionPlan& plan, CourseDraw& draw) {
  LayKicker(plan, draw, {0.6f, 0.9f}, {26.0f, 30.0f});
}

// A short steep drop to lower ground, and a long gentle climb back.
void LayStepDown(SectionPlan& plan, CourseDraw& draw) {
  CourseProfile& p = plan.profile;
  AddDecor(plan, draw);
  const float drop = draw.Between(0.5f, 0.9f);
  p.Slope(drop * 0.8f, -drop).Flat(draw.Between(2.0f, 4.0f));
  plan.items.push_back(Target(p.end().x - 1.0f, 0.3f));
  p.Ease(draw.Between(6.0f, 9.0f), drop).Flat(1.0f);
}

// A climb onto a higher shelf of ground and a drop off its far edge.
void LayLedge(SectionPlan& plan, CourseDraw& draw) {
  CourseProfile& p = plan.profile;
  const float height = draw.Between(0.6f, 0.9f);
  p.Ease(draw.Between(4.0f, 6.0f), height);
  p.Flat(draw.Between(3.0f, 6.0f));
  AddDecor(plan, draw);
  p.Slope(height * 0.8f, -height).Flat(draw.Between(2.0f, 3.0f));
}

void LayKickerOfTheCourse(SectionPlan& plan, CourseDraw& draw) {
  LayKicker(plan, draw, {0.9f, 1.3f}, {30.0f, 34.0f});
}

// A ramp up onto a flat table, whose far edge throws the vehicle onto a downhill landing.
void LayTabletop(SectionPlan& plan, CourseDraw& draw) {
  CourseProfile& p = plan.profile;
  const float from = p.end().x;
  const float table = draw.Between(0.7f, 1.0f);
  AddRamp(p, table, Steepness(draw.Between(20.0f, 26.0f)));
  p.Bend(1.0f, 0.0f).Flat(draw.Between(5.0f, 9.0f));
  plan.items.push_back(Target(p.end().x - 2.0f, 0.4f));
  const Jump jump{p.end().x, p.end().y, 0.0f,
                  p.end().x + kTakeOffSpeed * AirtimeDownTo(table, 0.0f, 0.0f)};
  p.Bend(1.5f, -0.35f);
  AddLandingHill(p, jump);
  plan.items.push_back(TargetOnFlight(plan, jump, jump.lipX + (jump.touchdownX - jump.lipX) / 2));
  plan.ramps.push_back({from, jump.touchdownX});
  GoHome(plan, draw.Between(4.0f, 6.0f));
}

// Kickers back to back: each one's landing hill is the next one's run-up.
void LayKickers(SectionPlan& plan, CourseDraw& draw, int count, Range lip, Range degrees) {
  AddDecor(plan, draw);
  for (int i = 0; i < count; ++i) {
    const Jump jump = AddJump(plan, DrawJumpSize(draw, lip, degrees, {-0.4f, -0.2f}));
    AddFlightTargets(plan, jump, draw);
  }
  GoHome(plan, draw.Between(2.0f, 3.0f));
}

void LayLowDouble(SectionPlan& plan, CourseDraw& draw) {
  LayKickers(plan, draw, 2, {0.6f, 0.9f}, {26.0f, 30.0f});
}

void LayDouble(SectionPlan& plan, CourseDraw& draw) {
  LayKickers(plan, draw, 2, {0.8f, 1.2f}, {29.0f, 33.0f});
}

// A kicker over a patch of rocks: a jump at full speed flies over them, a slow one lands among
// them and is slowed.
void LayRockGarden(SectionPlan& plan, CourseDraw& draw) {
  const Jump jump = AddJump(plan, DrawJumpSize(draw, {0.7f, 1.0f}, {24.0f, 28.0f}, {-0.4f, -0.2f}));
  const int rocks = 2 + draw.Below(3);
  const float first = jump.lipX + 2.0f;
  const float last = std::min(jump.ApexX() + 1.0f, jump.touchdownX - 4.0f);
  for (int i = 0; i < rocks; ++i) {
    plan.items.push_back(Rock(first + (last - first) * static_cast<float>(i) / (rocks - 1)));
  }
  plan.items.push_back(TargetOnFlight(plan, jump, jump.ApexX()));
  GoHome(plan, draw.Between(5.0f, 8.0f));
}

// A kicker with a wall under its flight, where a jump at full speed clears it well: one taken
// slowly meets it.
void LayWallJump(SectionPlan& plan, CourseDraw& draw) {
  AddDecor(plan, draw);
  const Jump jump = AddJump(plan, DrawJumpSize(draw, {1.0f, 1.4f}, {28.0f, 32.0f}, {-0.4f, -0.2f}));
  const CourseProfile& p = plan.profile;
  for (float x = jump.lipX + 2.0f; x < jump.touchdownX - 2.0f; x += kStep) {
    if (jump.WheelsAt(x) - p.HeightAt(x) < kWallHeight + kWallClearance) continue;
    plan.items.push_back(Wall(x + draw.Between(0.0f, 1.0f)));
    break;
  }
  AddFlightTargets(plan, jump, draw);
  GoHome(plan, draw.Between(5.0f, 8.0f));
}

// A long, flat kicker over a gap in the ground, whose far side climbs out of it up to the
// landing: a jump taken slowly falls short against that side. The flight stays low, so that
// the view, which widens only a little with the vehicle's height, keeps the gap's floor in it.
void LayGap(SectionPlan& plan, CourseDraw& draw) {
  CourseProfile& p = plan.profile;
  AddDecor(plan, draw);
  const Jump jump =
      AddTakeOff(plan, DrawJumpSize(draw, {0.5f, 0.7f}, {18.0f, 22.0f}, {-0.4f, -0.2f}));
  p.Slope(0.6f, kGapFloor - p.end().y);
  // The far side climbs to meet the landing hill a little before the touchdown.
  const float meet = jump.touchdownX - draw.Between(4.0f, 5.0f);
  float ground = jump.lipY - kLipDrop;
  for (float x = jump.lipX; x < meet; x += kStep) ground = LandingGround(jump, x, ground);
  ground = std::max(ground, kGapFloor + kLeastGapClimb);
  const float climb = (ground - kGapFloor) / kGapClimb;
  p.Flat(std::max(0.5f, meet - climb - p.end().x)).Slope(climb, ground - kGapFloor);
  AddLandingHill(p, jump);
  AddFlightTargets(plan, jump, draw);
  GoHome(plan, draw.Between(5.0f, 8.0f));
}

// The highest lip, and a long landing ramp down from it.
void LayBigAir(SectionPlan& plan, CourseDraw& draw) {
  AddDecor(plan, draw);
  const Jump jump = AddJump(plan, DrawJumpSize(draw, {1.8f, 2.4f}, {30.0f, 34.0f}, {-0.6f, -0.3f}));
  AddFlightTargets(plan, jump, draw);
  plan.items.push_back(TargetOnFlight(plan, jump, jump.touchdownX - 3.0f));
  GoHome(plan, draw.Between(6.0f, 9.0f));
}

// Three steep kickers one after another.
void LayRhythm(SectionPlan& plan, CourseDraw& draw) {
  LayKickers(plan, draw, 3, {0.9f, 1.3f}, {28.0f, 32.0f});
}

void LayBigKicker(SectionPlan& plan, CourseDraw& draw) {
  LayKicker(plan, draw, {1.3f, 1.8f}, {31.0f, 35.0f});
}

}  // namespace

const std::vector<CourseDesign>& CourseDesigns() {
  static const std::vector<CourseDesign> designs{
      {"rollers", Difficulty::Gentle, false, LayRollers},
      {"crest", Difficulty::Gentle, false, LayCrest},
      {"low kicker", Difficulty::Gentle, true, LayLowKicker},
      {"low double", Difficulty::Gentle, true, LayLowDouble},
      {"step-down", Difficulty::Gentle, false, LayStepDown},
      {"ledge", Difficulty::Steady, false, LayLedge},
      {"kicker", Difficulty::Steady, true, LayKickerOfTheCourse},
      {"tabletop", Difficulty::Steady, true, LayTabletop},
      {"double", Difficulty::Steady, true, LayDouble},
      {"rock garden", Difficulty::Steady, true, LayRockGarden},
      {"rhythm", Difficulty::Steady, true, LayRhythm},
      {"big kicker", Difficulty::Bold, true, LayBigKicker},
      {"wall jump", Difficulty::Bold, true, LayWallJump},
      {"gap", Difficulty::Bold, true, LayGap},
      {"big air", Difficulty::Bold, true, LayBigAir},
  };
  return designs;
}

}  // namespace game
