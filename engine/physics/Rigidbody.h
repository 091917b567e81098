#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

struct SimulatedBody;

/// How AddForce and AddTorque read their argument.
enum class ForceMode {
  Force,           ///< a force, divided by the mass (or inertia), applied over the next step
  Impulse,         ///< an impulse, divided by the mass, applied at once
  Acceleration,    ///< an acceleration whatever the mass, applied over the next step
  VelocityChange,  ///< a change of velocity whatever the mass, applied at once
};

/// A body moved by the physics simulation in the x-y plane. Colliders on its object and on
/// descendants without a rigid body of their own are its fixtures. Between frames its
/// transform shows the pose interpolated between the last two steps; inside a step and its
/// callbacks it shows the body's own pose.
class Rigidbody : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Rigidbody;
  Rigidbody() : Component(kKind) {}
  std::string_view TypeName() const override { return "Rigidbody"; }

  /// Velocity in world units per second (z is always 0).
  glm::vec3 velocity() const;
  void SetVelocity(glm::vec3 velocity);
  /// Angular velocity in radians per second about z.
  float angularVelocity() const;
  void SetAngularVelocity(float radiansPerSecond);
  /// Adds a force (x and y are used) applied at the next physics step.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  /// Adds a torque (z is used) applied at the next physics step.
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

  /// Mass from the densities of the fixtures (0 before the first physics step).
  float mass() const;
  /// Linear drag: velocity lost per second, as a proportion.
  float drag = 0.0f;
  /// Angular drag, as drag for the turning speed.
  float angularDrag = 0.05f;
  /// Cap on the turning speed in radians per second.
  float maxAngularVelocity = 7.0f;
  /// Gravity applies when true.
  bool useGravity = true;

 protected:
  void OnAttach() override;
  void OnActiveChanged(bool active) override;
  void OnTransformChanged(TransformChange change) override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  /// A position and an angle (radians) in the plane.
  struct Pose {
    glm::vec2 position{0.0f};
    float angle = 0.0f;
  };

  /// The simulated body's own pose.
  Pose OwnPose() const;
  /// The pose a fraction alpha of the way from the one before the latest step to the own one.
  Pose InterpolatedPose(float alpha) const;
  /// The pose the transform holds, as a script reads it.
  Pose TransformPose() const;
  /// Puts a pose into the transform without telling physics, and remembers it as read back.
  void Show(Pose pose);
  /// Starts again from the own pose: nothing to interpolate from until the next step.
  void RestartInterpolation();

  SimulatedBody* body_ = nullptr;
  bool teleportPending_ = false;
  /// The pose before the latest step: where the interpolation starts.
  Pose previous_;
  /// The pose physics last put into the transform, against which writes are compared.
  Pose shown_;
  /// False until the body's first frame ends, and again after a teleport or a switch on.
  bool interpolating_ = false;
  glm::vec2 initialVelocity_{0.0f};
  float initialAngularVelocity_ = 0.0f;
  glm::vec2 force_{0.0f}, acceleration_{0.0f}, impulse_{0.0f}, velocityChange_{0.0f};
  float torque_ = 0.0f, angularAcceleration_ = 0.0f, angularImpulse_ = 0.0f,
        angularVelocityChange_ = 0.0f;
};

}  // namespace engine
