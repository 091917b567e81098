#pragma once

#include "engine/Scripting.h"

namespace game {

/// The player's vehicle: drive, tilt, wheels, ground probe and landing grades.
class VehicleController : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "VehicleController"; }
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

  /// Pushes the body's x speed towards DriveSpeed; once for every lasting contact of a step.
  void ApplyDriveForce();

  /// The forward speed towards which the body is pushed, 0 to TopDriveSpeed.
  static inline float DriveSpeed = 0.0f;
  /// The player's tilt control, -1 to 1.
  static inline float TiltInput = 0.0f;
  /// DriveSpeed as a share of the top speed, 0 to 1: how hard the rocket pushes.
  static float Throttle();

  /// The body whose x speed decides whether the tilt controls are read.
  engine::Ref<engine::GameObject> bodyObject;
  /// The wheels, turned with the drive speed.
  engine::Ref<engine::GameObject> wheelA;
  engine::Ref<engine::GameObject> wheelB;
  /// Emits dust while the vehicle is on the ground.
  engine::Ref<engine::GameObject> groundParticles;
  /// Played at every graded landing.
  engine::AudioClipPtr landingSound;

  /// The drive force before scaling; only x is recomputed, y and z stay as configured.
  glm::vec3 driveForce{0.0f};
  /// No contact has begun or lasted since the last contact ended.
  bool airborne = false;
  /// Screen width in pixels taken at start; touches left of its half tilt one way.
  int screenWidth = 0;
  /// Surface normal straight below the vehicle at the latest probe (zero over a gap).
  glm::vec3 groundNormal{0.0f};
  /// The vehicle's own up direction at the latest probe.
  glm::vec3 bodyUp{0.0f};
  /// How far the body was out of line with the ground when the latest contact began.
  float landingTilt = 0.0f;
  /// Growth of DriveSpeed per second under power; set by the burning fuel stage.
  float acceleration = 0.0f;
  /// Distance down to the ground at the latest probe (0 over a gap).
  float groundDistance = 0.0f;
  /// The vehicle has been well clear of the ground since the last contact.
  bool wasHigh = false;
  /// How fast touches and keys move TiltInput, per second.
  float tiltRate = 0.0f;

 private:
  void LockToPlane();
  void UpdateDriveSpeed(float dt);
  void ReadTiltControls(float dt);
  void RaiseTilt(float dt);
  void LowerTilt(float dt);
  void ApplyTiltTorque(float dt);
  void SpinWheel(engine::GameObject& wheel);
  void ProbeGround();
  bool LandsOnItsWheels() const;
  void GradeLanding();
};

}  // namespace game
