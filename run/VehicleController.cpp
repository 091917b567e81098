#include "run/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "hud/ComboHud.h"
#include "hud/FuelStages.h"
#include "menus/UpgradeEffects.h"
#include "run/FlipCounter.h"
#include "state/PlayerControls.h"
#include "state/SoundEffects.h"

namespace game {

namespace {

constexpr float kTiltRate = 1.8f;
// Below this x speed (stopped or rolling back) the tilt controls are not read.
constexpr float kForwardMotionThreshold = 0.05f;
constexpr float kTiltEaseBack = 3.4f;
// The body turns more readily in the air, where flips are made.
constexpr float kAirborneTorqueGain = 3500.0f;
constexpr float kGroundTorqueGain = 2000.0f;
constexpr float kDriveGain = 300.0f;
constexpr float kAirSpeedLoss = 0.2f;
constexpr float kFuellessSpeedLoss = 1.0f;
// Degrees per frame per unit of drive speed.
constexpr float kWheelTurn = 5.0f;
// A probe reading above this means the vehicle has really jumped, not just bounced.
constexpr float kJumpClearance = 0.5f;
// Flips beyond this many earn no more landing fuel.
constexpr int kMostFlipsRewarded = 3;

struct GradeLimit {
  float tiltBelow;
  int grade;
  float fuelPerFlip;
};

// Best grade first: the first limit the landing tilt stays under gives the grade.
constexpr GradeLimit kLandingGrades[] = {
    {0.12f, 3, 0.2f},
    {0.30f, 2, 0.15f},
    {0.47f, 1, 0.1f},
};

}  // namespace

float VehicleController::Throttle() {
  const float top = UpgradeEffects::TopDriveSpeed;
  return top > 0.0f ? engine::Mathf::Clamp01(DriveSpeed / top) : 0.0f;
}

void VehicleController::Start() {
  DriveSpeed = 0.0f;
  TiltInput = 0.0f;
  // The run begins with the vehicle dropping onto the course.
  airborne = true;
  groundParticles->particleEmitter()->emit = false;
  screenWidth = engine::Screen::width;
  tiltRate = kTiltRate;
}

void VehicleController::Update() {
  const float dt = engine::Time::deltaTime();
  LockToPlane();
  UpdateDriveSpeed(dt);
  ReadTiltControls(dt);
  ApplyTiltTorque(dt);
  SpinWheel(*wheelA);
  SpinWheel(*wheelB);
  ProbeGround();
}

// Once in the plane it stays there: a write of the place it already has would still make
// physics check the body for a teleport every frame.
void VehicleController::LockToPlane() {
  glm::vec3 position = transform().position();
  if (position.z == 0.0f && !std::signbit(position.z)) return;
  position.z = 0.0f;
  transform().SetPosition(position);
}

// The bounds are applied once the value has reached them, so it may stand one step past them.
void VehicleController::UpdateDriveSpeed(float dt) {
  groundParticles->particleEmitter()->emit = !airborne;
  if (airborne) {
    DriveSpeed = DriveSpeed > 0.0f ? DriveSpeed - kAirSpeedLoss * dt : 0.0f;
  } else if (FuelStages::FuelLeft) {
    FuelStages::ThrustOn = true;
    const float top = UpgradeEffects::TopDriveSpeed;
    DriveSpeed = DriveSpeed < top ? DriveSpeed + acceleration * dt : top;
  } else {
    DriveSpeed = DriveSpeed > 0.0f ? DriveSpeed - kFuellessSpeedLoss * dt : 0.0f;
  }
}

void VehicleController::ReadTiltControls(float dt) {
  if (bodyObject->rigidbody()->velocity().x <= kForwardMotionThreshold) return;
  const float half = static_cast<float>(screenWidth / 2);
  for (const engine::Touch& touch : engine::Input::touches()) {
    if (touch.position.x < half) {
      RaiseTilt(dt);
    } else {
      LowerTilt(dt);
    }
  }
  if (engine::Input::touchCount() == 0 && !PlayerControls::AnyHeld()) {
    TiltInput = engine::Mathf::Lerp(TiltInput, 0.0f, dt * kTiltEaseBack);
  }
  if (PlayerControls::TiltBackHeld()) RaiseTilt(dt);
  if (PlayerControls::TiltForwardHeld()) LowerTilt(dt);
}

void VehicleController::RaiseTilt(float dt) {
  TiltInput = TiltInput >= 1.0f ? 1.0f : TiltInput + dt * tiltRate;
}

void VehicleController::LowerTilt(float dt) {
  TiltInput = TiltInput <= -1.0f ? -1.0f : TiltInput - dt * tiltRate;
}

// Forward is world z in the side view, so the torque pitches the body in the x-y plane.
void VehicleController::ApplyTiltTorque(float dt) {
  const float gain = airborne ? kAirborneTorqueGain : kGroundTorqueGain;
  gameObject().rigidbody()->AddTorque(transform().forward() * TiltInput * gain * dt,
                                      engine::ForceMode::Acceleration);
}

void VehicleController::SpinWheel(engine::GameObject& wheel) {
  glm::vec3 angles = wheel.transform().eulerAngles();
  angles.z += DriveSpeed * kWheelTurn;
  wheel.transform().SetEulerAngles(angles);
}

// The record is cleared first, so over a gap it reads a zero normal and distance.
void VehicleController::ProbeGround() {
  engine::RaycastHit hit{};
  engine::Physics::Raycast(engine::Ray{transform().position(), {0.0f, -1.0f, 0.0f}}, hit,
                           engine::Mathf::Infinity, engine::Layers::DefaultRaycastLayers);
  groundNormal = hit.normal;
  bodyUp = transform().up();
  groundDistance = hit.distance;
  if (groundDistance > kJumpClearance) wasHigh = true;
}

void VehicleController::ApplyDriveForce() {
  engine::Rigidbody& body = *gameObject().rigidbody();
  driveForce.x = DriveSpeed - body.velocity().x;
  body.AddForce(driveForce * kDriveGain * engine::Time::deltaTime(),
                engine::ForceMode::Acceleration);
}

// Any contact counts, ground or not; only the first one after a real jump with flips is graded,
// and only on the wheels' side.
void VehicleController::OnCollisionEnter(const engine::Collision&) {
  landingTilt = engine::Mathf::Abs(bodyUp.x - groundNormal.x);
  if (FlipCounter::FlipCombo >= 1 && wasHigh && LandsOnItsWheels()) GradeLanding();
  airborne = false;
  wasHigh = false;
}

// The landing tilt compares the x components alone, which on level ground are as near 0 upside
// down as upright: a vehicle whose up is more than 90 degrees from the ground's normal (from
// world up over a gap, where the probe reads none) lands on its roof, and earns nothing.
bool VehicleController::LandsOnItsWheels() const {
  const glm::vec3 normal =
      groundNormal == glm::vec3(0.0f) ? glm::vec3(0.0f, 1.0f, 0.0f) : groundNormal;
  return glm::dot(bodyUp, normal) > 0.0f;
}

void VehicleController::OnCollisionStay(const engine::Collision&) {
  ApplyDriveForce();
  airborne = false;
  wasHigh = false;
}

void VehicleController::OnCollisionExit(const engine::Collision&) {
  airborne = true;
  FuelStages::ThrustOn = false;
}

void VehicleController::GradeLanding() {
  for (const GradeLimit& limit : kLandingGrades) {
    if (landingTilt >= limit.tiltBelow) continue;
    const int flips = std::min(FlipCounter::FlipCombo, kMostFlipsRewarded);
    FuelStages::FirstStageFuel += limit.fuelPerFlip * static_cast<float>(flips);
    ComboHud::LandingGrade = limit.grade;
    PlaySoundEffect(landingSound, transform().position());
    return;
  }
}

}  // namespace game
