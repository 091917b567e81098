#include "app/BotPilot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Scripting.h"
#include "engine/core/PortableMath.h"
#include "engine/core/World.h"
#include "engine/input/InputFeed.h"
#include "run/VehicleController.h"
#include "state/Names.h"

namespace game {

namespace {

using Motion = BotPilot::Motion;
using Route = BotPilot::Route;
using Landing = BotPilot::Landing;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTurn = 2.0f * kPi;

// The vehicle's control rules, as a player learns them: how fast a held key moves the tilt
// control, how fast the control eases back once no key is held, and how much spin a unit of
// tilt adds per second (the torque gain times the 0.02 s physics step), in the air and on the
// ground. The body's angular drag takes spin away in proportion to it; the spin cap is the
// body's own.
constexpr float kTiltRate = 1.8f;
constexpr float kTiltEaseBack = 3.4f;
constexpr float kAirSpinGain = 3500.0f * 0.02f;
constexpr float kGroundSpinGain = 2000.0f * 0.02f;
// The least drag the body's rules are worked out with (a body without any never settles).
constexpr float kLeastDrag = 0.05f;

// Flights are planned on this grid of game time, or frame by frame where frames are longer,
// and planned again at this interval to take up what the plan did not foresee.
constexpr float kPlanStep = 0.02f;
constexpr float kReplanSeconds = 0.21f;
// The landing is looked for along the flight at this spacing, then narrowed down.
constexpr float kLookAheadSeconds = 4.0f;
constexpr float kProbeSeconds = 0.1f;
constexpr int kNarrowings = 4;
// Height of the body's origin above the ground when its wheels touch it.
constexpr float kWheelClearance = 0.3f;
// A landing within this angle of the ground earns the best grade.
constexpr float kCleanError = 0.1f;
// Flips beyond this many earn no more landing fuel, so a route is worth no more for them.
constexpr int kMostFlipsPaid = 3;
// How far past the target a flight may aim so as to reach it still turning, and how finely.
constexpr float kMaxLead = 2.5f;
constexpr int kAimHalvings = 7;
// A swing that begins a flip goes this far past the edge of the flip quadrant, and no farther
// than the most.
constexpr float kDipMargin = 0.05f;
constexpr float kMostDip = 2.6f;
// Spacing of the angles at which the flips along a route are counted before it is flown.
constexpr float kCountStep = 0.3f;
// No key is held while letting go would bring the body to rest this close to where it is steered.
constexpr float kSettleSlack = 0.02f;
// On the ground the vehicle is left alone while it sits this close to the slope, turning no
// faster than this.
constexpr float kGroundSlack = 0.2f;
constexpr float kGroundSpinSlack = 1.0f;

float Wrap(float radians) {
  return std::remainder(radians, kTurn);
}

// The angle within one turn, 0 up to a full turn.
float WithinTurn(float radians) {
  return radians - kTurn * std::floor(radians * (1.0f / kTurn));
}

float Sign(float value) {
  return value < 0.0f ? -1.0f : 1.0f;
}

float GroundAngle(glm::vec3 normal) {
  return normal == glm::vec3(0.0f) ? 0.0f : engine::PortableMath::Atan2(-normal.x, normal.y);
}

// How much further the body turns once no key is held: its spin dies away under the drag,
// while the tilt, easing back, turns it on by tilt x gain / (drag x ease-back) more.
float CoastTurn(const Motion& m, float gain) {
  return (m.spin + m.tilt * gain / kTiltEaseBack) / m.drag;
}

// The most spin a held key reaches: where the drag takes away what the full tilt adds, or the
// spin cap.
float TopSpin(const Motion& m, float gain) {
  return std::min(m.spinCap, gain / m.drag);
}

// The key that brings the body to rest at the target: none while letting go would, else the
// one towards the side where it would come to rest short of it. At the spin cap a key held on
// that way only adds tilt that has to be taken back later.
int SettleKey(const Motion& m, float target, float gain) {
  const float error = target - (m.angle + CoastTurn(m, gain));
  if (std::abs(error) < kSettleSlack) return 0;
  const int key = error > 0.0f ? 1 : -1;
  return static_cast<float>(key) * m.spin < m.spinCap ? key : 0;
}

// One step of the body's turn in the air with a tilt key held, or none, by the game's tilt
// rules and the body's drag as the physics steps apply it.
void Advance(Motion& m, int key, float seconds) {
  if (key > 0) m.tilt = m.tilt >= 1.0f ? 1.0f : m.tilt + seconds * kTiltRate;
  if (key < 0) m.tilt = m.tilt <= -1.0f ? -1.0f : m.tilt - seconds * kTiltRate;
  if (key == 0) m.tilt -= m.tilt * std::min(1.0f, seconds * kTiltEaseBack);
  const float spun = (m.spin + m.tilt * kAirSpinGain * seconds) / (1.0f + m.drag * seconds);
  m.spin = std::clamp(spun, -m.spinCap, m.spinCap);
  m.angle += m.spin * seconds;
}

// The flip counter's rule: a flip begins upside down in the third quadrant and is counted once
// the body is back within a quarter turn of upright.
struct FlipWatch {
  bool armed = true;
  int flips = 0;
  void See(float radians) {
    const float z = WithinTurn(radians);
    if (armed && z > kPi && z < 1.5f * kPi) armed = false;
    if (!armed && (z > 1.5f * kPi || z < 0.5f * kPi)) {
      ++flips;
      armed = true;
    }
  }
};

struct Ground {
  bool found = false;
  glm::vec2 point{0.0f};
  float angle = 0.0f;
};

Ground GroundBelow(float x, float fromY) {
  engine::RaycastHit hit{};
  const bool found =
      engine::Physics::Raycast({{x, fromY + 50.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}, hit, 200.0f);
  return {found, hit.point, GroundAngle(hit.normal)};
}

// Where the body's origin is t seconds on along its flight, and whether its wheels have met
// the ground by then.
struct Flight {
  glm::vec2 start;
  glm::vec2 velocity;
  float gravity;
  glm::vec2 At(float t) const {
    return start + velocity * t - glm::vec2(0.0f, gravity * t * t / 2);
  }
  bool Down(float t, Ground& ground) const {
    const glm::vec2 p = At(t);
    ground = GroundBelow(p.x, std::max(p.y, start.y));
    return ground.found && p.y - ground.point.y <= kWheelClearance;
  }
};

// Steps along the flight from `from` seconds on until the wheels are down, then narrows the
// moment down.
bool FindLanding(const Flight& flight, float from, Landing& landing) {
  Ground ground;
  for (float t = from; t <= kLookAheadSeconds; t += kProbeSeconds) {
    if (!flight.Down(t, ground)) continue;
    float before = std::max(0.0f, t - kProbeSeconds), after = t;
    Ground landed = ground;
    for (int i = 0; i < kNarrowings; ++i) {
      const float middle = (before + after) / 2.0f;
      if (flight.Down(middle, ground)) {
        after = middle;
        landed = ground;
      } else {
        before = middle;
      }
    }
    landing = {after, landed.point, landed.angle};
    return true;
  }
  return false;
}

// Looks for the landing from where it was foreseen (`hint` seconds from now), and from the
// start of the flight when it comes sooner.
Landing PredictLanding(const Flight& flight, float hint) {
  Landing landing{kLookAheadSeconds, flight.At(kLookAheadSeconds)};
  const float from = std::max(kProbeSeconds, hint - kProbeSeconds);
  if (FindLanding(flight, from, landing) && landing.seconds > from) return landing;
  if (from > kProbeSeconds) FindLanding(flight, kProbeSeconds, landing);
  return landing;
}

struct Outcome {
  float error = 0.0f;  // radians between the body and the ground as the grade reads it
  float spin = 0.0f;
  int flips = 0;
  bool Clean() const { return std::abs(error) < kCleanError; }
};

// Clean landings first; of those the most flips, then the calmest. The route being flown keeps
// its place against an equal one, so the body does not swap between turning either way.
float Score(const Outcome& o, bool flown) {
  const float calmness = -(std::abs(o.error) + 0.1f * std::abs(o.spin));
  if (!o.Clean()) return calmness;
  return 1000.0f + 10.0f * static_cast<float>(std::min(o.flips, kMostFlipsPaid)) +
         (flown ? 5.0f : 0.0f) + calmness;
}

// The most a route could score: every flip along its way, landed cleanly.
float BestScore(float from, const Route& route, FlipWatch watch, bool flown) {
  auto sweep = [&watch](float a, float b) {
    for (; std::abs(b - a) > kCountStep; a += Sign(b - a) * kCountStep) watch.See(a);
    watch.See(b);
  };
  if (route.dips) {
    sweep(from, route.dip);
    from = route.dip;
  }
  sweep(from, route.target);
  return 1000.0f + 10.0f * static_cast<float>(std::min(watch.flips, kMostFlipsPaid)) +
         (flown ? 5.0f : 0.0f);
}

// Flies the route until the landing on the given grid. The grade reads the angle the body had
// in the last frame before the contact.
Outcome Fly(Motion m, const Route& route, float seconds, float grid, FlipWatch watch) {
  const int steps = std::max(1, static_cast<int>(std::ceil(seconds / grid)));
  const float step = seconds / static_cast<float>(steps);
  bool dipping = route.dips && watch.armed;
  float graded = m.angle;
  for (int i = 0; i < steps; ++i) {
    graded = m.angle;
    Advance(m, SettleKey(m, dipping ? route.dip : route.aim, kAirSpinGain), step);
    watch.See(m.angle);
    dipping = dipping && watch.armed;
  }
  return {graded - route.target, m.spin, watch.flips};
}

// Sets the route's aim so that the body reaches its target at the landing: the target itself
// when it comes to rest there in time, else a point beyond, found by halving, so that it is
// still turning when it gets there.
Outcome Aim(const Motion& now, Route& route, float seconds, float grid, const FlipWatch& watch) {
  route.aim = route.target;
  Outcome best = Fly(now, route, seconds, grid, watch);
  if (std::abs(best.error) < kCleanError) return best;
  float low = route.target - kMaxLead, high = route.target + kMaxLead;
  for (int i = 0; i < kAimHalvings; ++i) {
    Route tried = route;
    tried.aim = (low + high) / 2.0f;
    const Outcome outcome = Fly(now, tried, seconds, grid, watch);
    (outcome.error < 0.0f ? low : high) = tried.aim;
    if (std::abs(outcome.error) >= std::abs(best.error)) continue;
    best = outcome;
    route.aim = tried.aim;
  }
  return best;
}

// Where a swing from `from` begins a flip: just past the edge of the flip quadrant that lies
// the other way from the target.
float DipFor(float from, float target) {
  const float z = WithinTurn(from);
  if (target > from) return from - WithinTurn(z - (1.5f * kPi - kDipMargin));
  return from + WithinTurn(kPi + kDipMargin - z);
}

Route RouteTo(float from, float target, bool dips) {
  return {target, target, dips, dips ? DipFor(from, target) : target};
}

// The same way round: the same turn to land on, reached the same way.
bool SameRoute(const Route& a, const Route& b) {
  return a.dips == b.dips && std::abs(a.target - b.target) < kPi;
}

// Keeps the best of the routes weighed for one landing, skipping those that cannot beat it.
struct RouteChoice {
  Motion now;
  Landing landing;
  float grid;
  FlipWatch watch;
  Route best{};
  float bestScore = 0.0f;
  bool any = false;

  void Consider(Route route, bool flown) {
    if (any && (Unreachable(route) || BestScore(now.angle, route, watch, flown) <= bestScore)) {
      return;
    }
    const Outcome outcome = Aim(now, route, landing.seconds, grid, watch);
    const float score = Score(outcome, flown);
    if (any && score <= bestScore) return;
    best = route;
    bestScore = score;
    any = true;
  }
  // Longer than the body can turn at its top spin before the landing.
  bool Unreachable(const Route& route) const {
    const float first = route.dips ? route.dip : route.target;
    const float path = std::abs(first - now.angle) + std::abs(route.target - first);
    return path > TopSpin(now, kAirSpinGain) * landing.seconds + kCleanError;
  }
};

// On the ground: steer back into line with the slope below once out of it.
int GroundKey(const VehicleController& vehicle, const Motion& now) {
  const float error = Wrap(now.angle - GroundAngle(vehicle.groundNormal));
  if (std::abs(error) < kGroundSlack && std::abs(now.spin) < kGroundSpinSlack) return 0;
  return SettleKey(now, now.angle - error, kGroundSpinGain);
}

}  // namespace

void BotPilot::Act(engine::World& world) {
  VehicleController* vehicle = FindVehicle(world);
  if (!vehicle || !vehicle->gameObject().rigidbody()) return Press(0);
  const Motion now = Observe(*vehicle);
  if (vehicle->airborne) return Press(AirKey(*vehicle, now));
  inFlight_ = false;
  Press(GroundKey(*vehicle, now));
}

VehicleController* BotPilot::FindVehicle(engine::World& world) {
  if (vehicle_ && vehicle_->gameObject().active()) return vehicle_.get();
  vehicle_ = nullptr;
  for (const auto& object : world.objects()) {
    if (object->active()) vehicle_ = object->GetComponent<VehicleController>();
    if (vehicle_) break;
  }
  if (vehicle_) {
    wrappedAngle_ = angle_ = Wrap(glm::radians(vehicle_->transform().eulerAngles().z));
    inFlight_ = false;
  }
  return vehicle_.get();
}

// Reads the body as it will be at the next physics step: a frame without a step leaves the
// body as it was (its velocity unchanged under gravity), and the torque of such frames waits
// for the step.
Motion BotPilot::Observe(const VehicleController& vehicle) {
  const engine::Rigidbody& body = *vehicle.gameObject().rigidbody();
  const float wrapped = glm::radians(vehicle.transform().eulerAngles().z);
  angle_ += Wrap(wrapped - wrappedAngle_);
  wrappedAngle_ = wrapped;
  FlipWatch watch{flipArmed_};
  if (vehicle.airborne) watch.See(angle_);
  flipArmed_ = watch.armed || !vehicle.airborne;

  const glm::vec2 velocity(body.velocity());
  const bool stepped = velocity != lastVelocity_;
  lastVelocity_ = velocity;
  const float frame = engine::Time::deltaTime();
  const float gain = vehicle.airborne ? kAirSpinGain : kGroundSpinGain;
  pendingSpin_ = stepped ? 0.0f : pendingSpin_ + gain * VehicleController::TiltInput * frame;
  pendingSeconds_ = stepped ? 0.0f : pendingSeconds_ + frame;
  const float spin = body.angularVelocity();
  return {angle_ + spin * pendingSeconds_, spin + pendingSpin_, VehicleController::TiltInput,
          body.maxAngularVelocity, std::max(body.angularDrag, kLeastDrag)};
}

int BotPilot::AirKey(const VehicleController& vehicle, const Motion& now) {
  if (!inFlight_ || SincePlan() >= kReplanSeconds) Plan(vehicle, now);
  inFlight_ = true;
  dipping_ = dipping_ && flipArmed_;
  return SettleKey(now, dipping_ ? route_.dip : route_.aim, kAirSpinGain);
}

void BotPilot::Plan(const VehicleController& vehicle, const Motion& now) {
  landing_ = Foresee(vehicle);
  plannedAt_ = engine::Time::time();
  route_ = ChooseRoute(now);
  dipping_ = route_.dips && flipArmed_;
}

// The landing once per plan, starting from where the last plan of the flight foresaw it.
Landing BotPilot::Foresee(const VehicleController& vehicle) const {
  const Flight flight{glm::vec2(vehicle.transform().position()),
                      glm::vec2(vehicle.gameObject().rigidbody()->velocity()),
                      -engine::Physics::gravity().y};
  return PredictLanding(flight, inFlight_ ? landing_.seconds - SincePlan() : 0.0f);
}

// Weighs the route being flown, then every other way to turn before the landing that could
// beat it: either way round by whole turns, most turns first, straight or after a dip.
Route BotPilot::ChooseRoute(const Motion& now) const {
  const float grid = std::max(kPlanStep, engine::Time::deltaTime());
  RouteChoice choice{now, landing_, grid, FlipWatch{flipArmed_}};
  const float level = now.angle + Wrap(landing_.groundAngle - now.angle);
  if (inFlight_) {
    const float turns = std::round((route_.target - level) / kTurn);
    choice.Consider(RouteTo(now.angle, level + kTurn * turns, route_.dips), true);
  }
  const int most = static_cast<int>(TopSpin(now, kAirSpinGain) * landing_.seconds / kTurn) + 1;
  for (int n = most; n >= 0; --n) {
    for (int turns = n;; turns = -turns) {
      for (bool dips : {false, true}) {
        const Route route = RouteTo(now.angle, level + kTurn * static_cast<float>(turns), dips);
        if (dips && (!flipArmed_ || std::abs(route.dip - now.angle) > kMostDip)) continue;
        if (!inFlight_ || !SameRoute(route, route_)) choice.Consider(route, false);
      }
      if (turns <= 0) break;
    }
  }
  return choice.best;
}

float BotPilot::SincePlan() const {
  return static_cast<float>(engine::Time::time() - plannedAt_);
}

void BotPilot::Press(int direction) {
  if (direction == pressed_) return;
  if (pressed_ > 0) engine::InputFeed::KeyUp(TiltPlusKey);
  if (pressed_ < 0) engine::InputFeed::KeyUp(TiltMinusKey);
  if (direction > 0) engine::InputFeed::KeyDown(TiltPlusKey);
  if (direction < 0) engine::InputFeed::KeyDown(TiltMinusKey);
  pressed_ = direction;
}

}  // namespace game
