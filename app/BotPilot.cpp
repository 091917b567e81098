#include "app/BotPilot.h"

#include <cmath>
#include <numbers>

#include "engine/Scripting.h"
#include "engine/core/World.h"
#include "run/VehicleController.h"
#include "state/Names.h"

namespace game {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The vehicle's control rules, as a player learns them: how fast the tilt control moves and
// eases back, and how hard it turns the body in the air.
constexpr float kTiltRate = 1.8f;
constexpr float kEaseBack = 3.4f;
constexpr float kAirGain = 3500.0f;
constexpr float kStep = 0.02f;
constexpr float kMaxSpin = 7.0f;
// Height of the body's origin above the ground when its wheels touch it.
constexpr float kWheelClearance = 0.3f;
constexpr float kLookAheadSeconds = 4.0f;
// A landing within this many degrees of the ground is clean.
constexpr float kCleanLanding = 6.0f;
constexpr int kPlanGrain = 3;  // frames between the plans tried

float Wrap(float radians) {
  return std::remainder(radians, 2.0f * kPi);
}

float BodyAngle(const VehicleController& vehicle) {
  return Wrap(glm::radians(vehicle.transform().eulerAngles().z));
}

float GroundAngle(glm::vec3 normal) {
  return std::atan2(-normal.x, normal.y);
}

float FrameSeconds() {
  return engine::Time::unscaledDeltaTime() > 0 ? engine::Time::unscaledDeltaTime() : 1.0f / 60.0f;
}

bool GroundBelow(float x, float fromY, engine::RaycastHit& hit) {
  hit = engine::RaycastHit{};
  return engine::Physics::Raycast({{x, fromY, 0.0f}, {0.0f, -1.0f, 0.0f}}, hit);
}

// The flip counter's rule, followed along a simulated turn.
struct FlipWatch {
  bool armed = true;
  int flips = 0;
  void See(float radians) {
    float z = std::fmod(glm::degrees(radians), 360.0f);
    if (z < 0) z += 360.0f;
    if (armed && z > 180.0f && z < 270.0f) armed = false;
    if (!armed && (z > 270.0f || z < 90.0f)) {
      ++flips;
      armed = true;
    }
  }
};

}  // namespace

void BotPilot::Act(engine::World& world) {
  VehicleController* vehicle = nullptr;
  for (const auto& object : world.objects()) {
    if (!vehicle && object->active()) vehicle = object->GetComponent<VehicleController>();
  }
  if (!vehicle || !vehicle->gameObject().rigidbody()) return Press(0);
  const glm::vec2 velocity(vehicle->gameObject().rigidbody()->velocity());
  if (!vehicle->airborne) return Press(KeepLevel(*vehicle));
  const Landing landing = PredictLanding(*vehicle, velocity);
  if (landing.seconds <= 0.0f) return Press(KeepLevel(*vehicle));
  const Plan plan = BestPlan(*vehicle, landing);
  Press(plan.holdFrames > 0 ? plan.direction : (plan.counterFrames > 0 ? -plan.direction : 0));
}

BotPilot::Landing BotPilot::PredictLanding(const VehicleController& vehicle,
                                           glm::vec2 velocity) const {
  const glm::vec3 start = vehicle.transform().position();
  const float gravity = -engine::Physics::gravity().y;
  const float dt = FrameSeconds();
  engine::RaycastHit hit;
  for (float t = dt; t < kLookAheadSeconds; t += dt) {
    const float x = start.x + velocity.x * t;
    const float y = start.y + velocity.y * t - 0.5f * gravity * t * t;
    if (!GroundBelow(x, y + 50.0f, hit)) continue;
    if (y - hit.point.y <= kWheelClearance) return {t, GroundAngle(hit.normal)};
  }
  return {};
}

BotPilot::Plan BotPilot::BestPlan(const VehicleController& vehicle, const Landing& landing) const {
  const int frames = static_cast<int>(landing.seconds / FrameSeconds());
  const float angle = BodyAngle(vehicle);
  const float spin = vehicle.gameObject().rigidbody()->angularVelocity();
  const float tilt = VehicleController::TiltInput;
  Plan best;
  Outcome bestOutcome = Simulate(best, angle, spin, tilt, frames, landing.groundAngle);
  auto better = [](const Outcome& a, const Outcome& b) {
    const bool aClean = a.error < kCleanLanding, bClean = b.error < kCleanLanding;
    if (aClean != bClean) return aClean;
    if (aClean && a.flips != b.flips) return a.flips > b.flips;
    return a.error + 2.0f * std::abs(a.spin) < b.error + 2.0f * std::abs(b.spin);
  };
  for (int direction : {1, -1}) {
    for (int hold = 0; hold <= frames; hold += kPlanGrain) {
      for (int counter = 0; hold + counter <= frames; counter += kPlanGrain) {
        const Plan plan{direction, hold, counter};
        const Outcome outcome = Simulate(plan, angle, spin, tilt, frames, landing.groundAngle);
        if (better(outcome, bestOutcome)) {
          best = plan;
          bestOutcome = outcome;
        }
      }
    }
  }
  return best;
}

BotPilot::Outcome BotPilot::Simulate(const Plan& plan, float angle, float spin, float tilt,
                                     int frames, float groundAngle) const {
  const float dt = FrameSeconds();
  FlipWatch watch;
  for (int frame = 0; frame < frames; ++frame) {
    const int input = frame < plan.holdFrames                        ? plan.direction
                      : frame < plan.holdFrames + plan.counterFrames ? -plan.direction
                                                                     : 0;
    if (input > 0) tilt = tilt >= 1.0f ? 1.0f : tilt + dt * kTiltRate;
    if (input < 0) tilt = tilt <= -1.0f ? -1.0f : tilt - dt * kTiltRate;
    if (input == 0) tilt = engine::Mathf::Lerp(tilt, 0.0f, dt * kEaseBack);
    spin = std::clamp(spin + tilt * kAirGain * dt * kStep, -kMaxSpin, kMaxSpin);
    angle += spin * dt;
    watch.See(angle);
  }
  return {watch.flips, std::abs(glm::degrees(Wrap(angle - groundAngle))), spin};
}

int BotPilot::KeepLevel(const VehicleController& vehicle) const {
  // On the ground: lean against whatever tips the body away from the slope under it.
  const float slope =
      vehicle.groundNormal == glm::vec3(0.0f) ? 0.0f : GroundAngle(vehicle.groundNormal);
  const float error = glm::degrees(Wrap(BodyAngle(vehicle) - slope));
  if (error > 12.0f) return -1;
  if (error < -12.0f) return 1;
  return 0;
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
