/*
 * Builds a small vehicle and a flat piece of ground from engine components, so that the vehicle
 * script can be tested without the game's own scene. The wheels and the dust emitter are children
 * of the body, which carries the one rigid body. The script is added and wired last, once the
 * objects it points to exist.
 */
#include "tests/support/TestVehicle.h"

namespace testing_support {

namespace {

// A wheel's centre lies one radius below the body's centre, so its lowest point is 0.24 below it.
// kTestVehicleRideHeight states that sum and must change along with this radius.
constexpr float kWheelRadius = 0.12f;
constexpr float kWheelOffsetX = 0.25f;

engine::GameObject& BuildWheel(engine::Scene& scene, engine::GameObject& body, float x) {
  auto& wheel = scene.Create("Wheel", &body);
  wheel.SetLayer(engine::Layers::IgnoreRaycast);
  wheel.transform().SetLocalPosition({x, -kWheelRadius, 0.0f});
  auto& circle = wheel.AddComponent<engine::CircleCollider>();
  circle.radius = kWheelRadius;
  circle.friction = 0.3f;
  return wheel;
}

}  // namespace

TestVehicle BuildTestVehicle(engine::Scene& scene, glm::vec2 at) {
  TestVehicle vehicle;
  vehicle.body = &scene.Create("Vehicle");
  vehicle.body->SetLayer(engine::Layers::IgnoreRaycast);
  vehicle.body->transform().SetPosition({at, 0.0f});
  vehicle.body->AddComponent<engine::Rigidbody>();
  auto& chassis = vehicle.body->AddComponent<engine::BoxCollider>();
  // Half the height is 0.1, which leaves the chassis 0.14 clear of level ground.
  chassis.size = {0.7f, 0.2f, 1.0f};
  chassis.density = 2.0f;
  vehicle.wheelA = &BuildWheel(scene, *vehicle.body, -kWheelOffsetX);
  vehicle.wheelB = &BuildWheel(scene, *vehicle.body, kWheelOffsetX);
  vehicle.dust = &scene.Create("Dust", vehicle.body);
  vehicle.dust->AddComponent<engine::ParticleEmitter>();

  auto& controller = vehicle.body->AddComponent<game::VehicleController>();
  controller.bodyObject = vehicle.body;
  controller.wheelA = vehicle.wheelA;
  controller.wheelB = vehicle.wheelB;
  controller.groundParticles = vehicle.dust;
  controller.landingSound = engine::LoadAudioClip(kTestLandingClip);
  vehicle.controller = &controller;
  return vehicle;
}

engine::GameObject& BuildFlatGround(engine::Scene& scene, float left, float right) {
  auto& ground = scene.Create("Ground");
  engine::ChainCollider::Chain chain;
  // The points run from right to left, the order that goes with a surface facing up.
  chain.points = {{right, 0.0f}, {left, 0.0f}};
  ground.AddComponent<engine::ChainCollider>().chains = {chain};
  return ground;
}

}  // namespace testing_support
