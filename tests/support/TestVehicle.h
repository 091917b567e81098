#pragma once

#include "engine/Scripting.h"
#include "run/VehicleController.h"

namespace testing_support {

/// The run's vehicle reduced to what its script needs: a chassis and two wheels on one rigid
/// body, a dust emitter, and the vehicle script wired to them. Its colliders ignore ray casts,
/// as in the game, so its ground probe sees only what lies below.
struct TestVehicle {
  engine::GameObject* body = nullptr;
  engine::GameObject* wheelA = nullptr;
  engine::GameObject* wheelB = nullptr;
  engine::GameObject* dust = nullptr;
  game::VehicleController* controller = nullptr;

  engine::Rigidbody& rigidbody() const { return *body->rigidbody(); }
  bool emitting() const { return dust->particleEmitter()->emit; }
};

/// Name of the vehicle's landing clip.
inline constexpr const char* kTestLandingClip = "landing";
/// Height of the body's centre above the ground when the vehicle stands level on it.
inline constexpr float kTestVehicleRideHeight = 0.24f;

/// Builds the vehicle with its body's centre at the given point.
TestVehicle BuildTestVehicle(engine::Scene& scene, glm::vec2 at);
/// Flat ground at height 0 from x = left to x = right, its surface facing up.
engine::GameObject& BuildFlatGround(engine::Scene& scene, float left, float right);

}  // namespace testing_support
