/*
 * Holds the part of a rigid body that scripts call and turns its state into poses for the
 * transform. Velocities go straight to the Box2D body once there is one and are kept in fields
 * until then. Forces and torques are only summed here, for the next physics step. Activation and
 * removal are passed on to the current engine's physics world, while a moved transform only raises
 * a flag.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include <box2d/box2d.h>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Euler.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SimulatedBody.h"

namespace engine {

glm::vec3 Rigidbody::velocity() const {
  if (!body_) return glm::vec3(initialVelocity_, 0.0f);
  const b2Vec2 v = Box2d(body_)->GetLinearVelocity();
  return {v.x, v.y, 0.0f};
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
  // Stored even when a body exists, although velocity() then reads the body instead.
  initialVelocity_ = glm::vec2(velocity);
  if (body_) Box2d(body_)->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody::angularVelocity() const {
  return body_ ? Box2d(body_)->GetAngularVelocity() : initialAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(float radiansPerSecond) {
  initialAngularVelocity_ = radiansPerSecond;
  if (body_) Box2d(body_)->SetAngularVelocity(radiansPerSecond);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  // Calls add up within a mode: forces of (1, 0) and (2, 0) leave (3, 0). The modes have separate
  // sums because only some of them depend on the mass.
  const glm::vec2 f(force);
  switch (mode) {
    case ForceMode::Force:
      force_ += f;
      break;
    case ForceMode::Impulse:
      impulse_ += f;
      break;
    case ForceMode::Acceleration:
      acceleration_ += f;
      break;
    case ForceMode::VelocityChange:
      velocityChange_ += f;
      break;
  }
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      torque_ += torque.z;
      break;
    case ForceMode::Impulse:
      angularImpulse_ += torque.z;
      break;
    case ForceMode::Acceleration:
      angularAcceleration_ += torque.z;
      break;
    case ForceMode::VelocityChange:
      angularVelocityChange_ += torque.z;
      break;
  }
}

float Rigidbody::mass() const {
  return body_ ? Box2d(body_)->GetMass() : 0.0f;
}

// Needs body_ to be set, as do InterpolatedPose and RestartInterpolation, which call it unchecked.
Rigidbody::Pose Rigidbody::OwnPose() const {
  return {{Box2d(body_)->GetPosition().x, Box2d(body_)->GetPosition().y}, Box2d(body_)->GetAngle()};
}

Rigidbody::Pose Rigidbody::InterpolatedPose(float alpha) const {
  const Pose own = OwnPose();
  // The shorter way round, should the angle have been wrapped between the two poses.
  const float turn = std::remainder(own.angle - previous_.angle, 2.0f * b2_pi);
  // From 3.0 to -3.0 radians the plain difference is -6.0, but turn is about 0.28, so alpha 0.5
  // gives about 3.14.
  return {previous_.position + (own.position - previous_.position) * alpha,
          previous_.angle + turn * alpha};
}

Rigidbody::Pose Rigidbody::TransformPose() const {
  return {glm::vec2(transform().position()), glm::radians(transform().eulerAngles().z)};
}

// Kept as read back, so that a script writing back what it read matches it closely whatever
// whole turns the body's own angle holds.
void Rigidbody::Show(Pose pose) {
  transform().SetPoseFromPhysics(pose.position.x, pose.position.y,
                                 WrapDegrees(glm::degrees(pose.angle)));
  shown_ = TransformPose();
}

void Rigidbody::RestartInterpolation() {
  // With both poses equal, InterpolatedPose returns the own pose for any alpha.
  previous_ = OwnPose();
  interpolating_ = false;
}

void Rigidbody::OnAttach() {
  Engine::Current().physics().Add(*this);
}

void Rigidbody::OnActiveChanged(bool active) {
  if (active) {
    Engine::Current().physics().Enable(*this);
  } else {
    Engine::Current().physics().Disable(*this);
  }
}

void Rigidbody::OnTransformChanged(TransformChange change) {
  if (change == TransformChange::Pose) teleportPending_ = true;
}

void Rigidbody::OnDestroy() {
  Engine::Current().physics().Remove(*this);
}

}  // namespace engine
