// SPDX-License-Identifier: MIT
#include "scenes/VehicleBuilder.h"

#include <string>
#include <vector>

#include "run/CrashSensor.h"
#include "run/FlipCounter.h"
#include "run/HitSensor.h"
#include "run/VehicleController.h"
#include "scenes/CourseSections.h"
#include "scenes/SceneKit.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Layers::IgnoreRaycast;

constexpr float kPixel = kVehiclePixel;
constexpr glm::vec2 kWheelOffset = kVehicleWheelOffset;
constexpr float kWheelRadius = 0.12f;
// The spin follows the tilt keys and settles once they are let go (it halves in under half a
// second), so that a flip is aimed and stopped by the player, and a tap on the ground lifts the
// buggy into a wheelie that it comes back from. Held, a key turns it at about 13 radians a
// second in the air: two or three flips in a long flight.
constexpr float kAngularDrag = 5.0f;
constexpr float kMostSpin = 14.0f;
// The body grips where it touches, the wheels do not: the buggy drives on its wheels, but one
// rolling over or sliding on its roof drags along the ground, so a roll-over is slow and never
// pays.
constexpr float kBodyFriction = 10.0f;

glm::vec3 BodyPixel(float x, float y) {
  return {(x - 256.0f) * kPixel, (128.0f - y) * kPixel, 0};
}

void AddWheel(engine::Scene& scene, GameObject& root, const char* name, float side,
              GameObject*& wheel) {
  wheel = &kit::Sprite(scene, name, &root, "wheel", {0.27f, 0.27f},
                       {side * kWheelOffset.x, kWheelOffset.y, 0.0f});
  wheel->renderer()->sortingOrder = 8;
  auto& circle = wheel->AddComponent<engine::CircleCollider>();
  circle.radius = kWheelRadius;
  circle.friction = 0.15f;
}

// The cage over the driver, solid and light: upside down, the buggy rests on it instead of
// sinking its cab into the ground.
void AddRollCage(engine::Scene& scene, GameObject& root) {
  auto& cage = scene.Create("RollCage", &root).AddComponent<engine::PolygonCollider>();
  cage.polygons = {{glm::vec2(BodyPixel(196, 118)), glm::vec2(BodyPixel(204, 50)),
                    glm::vec2(BodyPixel(220, 42)), glm::vec2(BodyPixel(300, 28)),
                    glm::vec2(BodyPixel(312, 30)), glm::vec2(BodyPixel(346, 116))}};
  cage.density = 0.3f;
  cage.friction = kBodyFriction;
}

GameObject& AddPart(engine::Scene& scene, GameObject& root, const char* name, const char* art,
                    glm::vec2 topLeft, int order) {
  // Parts are drawn at 0.6 of the body's pixels, from their top-left corner in body pixels.
  const glm::vec2 size = glm::vec2(256.0f, 128.0f) * 0.6f;
  auto& part = kit::Sprite(scene, name, &root, art, size * kPixel,
                           BodyPixel(topLeft.x + size.x / 2, topLeft.y + size.y / 2));
  part.renderer()->sortingOrder = order;
  part.renderer()->enabled = false;  // shown by the upgrade effects
  return part;
}

engine::ParticleEmitter& DustEmitter(engine::Scene& scene, GameObject& root) {
  auto& dust = scene.Create("GroundParticles", &root);
  dust.transform().SetLocalPosition({-kWheelOffset.x - 0.05f, kWheelOffset.y - 0.1f, -0.05f});
  return kit::Particles(dust, {.art = "particle_dust",
                               .emission = {25.0f, 35.0f},
                               .energy = {0.35f, 0.7f},
                               .size = {0.05f, 0.1f},
                               .sizeGrow = 1.5f,
                               .worldVelocity = {-0.8f, 0.35f, 0.0f},
                               .rndVelocity = {0.4f, 0.25f, 0.0f},
                               .colors = {engine::Color{0.85f, 0.7f, 0.5f, 0.8f},
                                          {0.8f, 0.68f, 0.5f, 0.6f},
                                          {0.78f, 0.66f, 0.5f, 0.4f},
                                          {0.75f, 0.65f, 0.5f, 0.2f},
                                          {0.75f, 0.65f, 0.5f, 0.0f}}});
}

GameObject& BurstEmitter(engine::Scene& scene, GameObject& root, const char* name, const char* art,
                         glm::vec3 at, float speed, int low, int high) {
  auto& object = scene.Create(name, &root);
  object.transform().SetLocalPosition(at);
  kit::Particles(object, {.art = art,
                          .emission = {static_cast<float>(low), static_cast<float>(high)},
                          .energy = {0.4f, 0.9f},
                          .size = {0.05f, 0.12f},
                          .localVelocity = {speed, 0.0f, 0.0f},
                          .rndVelocity = {speed * 0.6f, speed * 0.6f, 0.0f},
                          .force = {0.0f, -4.0f, 0.0f},
                          .rndAngularVelocity = 360.0f,
                          .colors = {engine::kWhite, engine::kWhite, engine::Color{1, 1, 1, 0.8f},
                                     engine::Color{1, 1, 1, 0.4f}, engine::Color{1, 1, 1, 0.0f}}});
  return object;
}

// Sparks streaming from the vehicle while a flip combo runs.
GameObject& ComboTrail(engine::Scene& scene, GameObject& root) {
  auto& trail = scene.Create("ComboTrail", &root);
  trail.transform().SetLocalPosition({-0.35f, 0.05f, -0.05f});
  kit::Particles(trail, {.art = "particle_star",
                         .emission = {30.0f, 40.0f},
                         .energy = {0.3f, 0.6f},
                         .size = {0.04f, 0.09f},
                         .rndVelocity = {0.3f, 0.3f, 0.0f},
                         .rndAngularVelocity = 270.0f,
                         .colors = {engine::Color{1.0f, 0.95f, 0.4f, 1.0f},
                                    {1.0f, 0.8f, 0.3f, 0.9f},
                                    {1.0f, 0.6f, 0.3f, 0.6f},
                                    {1.0f, 0.5f, 0.4f, 0.3f},
                                    {1.0f, 0.4f, 0.5f, 0.0f}}});
  return trail;
}

void AddSensors(engine::Scene& scene, GameObject& root, GameObject& effectPool) {
  // Low at the front: meets every obstacle first.
  auto& hit = scene.Create("HitSensor", &root);
  hit.SetLayer(IgnoreRaycast);
  kit::Box(hit, {0.12f, 0.14f}, {0.4f, -0.17f}, true);
  auto& hitSensor = hit.AddComponent<HitSensor>();
  hitSensor.impactParticles = &BurstEmitter(scene, root, "ImpactParticles", "particle_spark",
                                            {0.42f, -0.14f, -0.05f}, 1.6f, 12, 20);
  hitSensor.hitEmitter = &BurstEmitter(scene, root, "HitEmitter", "particle_star",
                                       {0.42f, -0.05f, -0.05f}, 2.0f, 14, 22);
  hitSensor.effectPoolObject = &effectPool;
  for (int i = 0; i < 6; ++i) {
    hitSensor.hitSounds.push_back(engine::LoadAudioClip("hit_" + std::to_string(i)));
  }
  // High on the cab: only a tall obstacle met head-on, or one landed on, reaches it.
  auto& crash = scene.Create("CrashSensor", &root);
  crash.SetLayer(IgnoreRaycast);
  kit::Box(crash, {0.62f, 0.1f}, {0.16f, 0.16f}, true);
  auto& crashSensor = crash.AddComponent<CrashSensor>();
  crashSensor.vehicle = &root;
  crashSensor.crashSound = engine::LoadAudioClip("crash");
  kit::Particles(crash, {.art = "particle_smoke",
                         .emission = {20.0f, 30.0f},
                         .energy = {0.6f, 1.2f},
                         .size = {0.1f, 0.2f},
                         .sizeGrow = 1.0f,
                         .worldVelocity = {0.0f, 0.6f, 0.0f},
                         .rndVelocity = {1.0f, 1.0f, 0.0f},
                         .colors = {engine::Color{0.5f, 0.5f, 0.5f, 0.9f},
                                    {0.45f, 0.45f, 0.45f, 0.7f},
                                    {0.4f, 0.4f, 0.4f, 0.5f},
                                    {0.4f, 0.4f, 0.4f, 0.25f},
                                    {0.4f, 0.4f, 0.4f, 0.0f}}});
}

}  // namespace

Vehicle BuildVehicle(engine::Scene& scene, GameObject& effectPool) {
  auto& root = kit::Sprite(scene, "Vehicle", nullptr, "vehicle_body", glm::vec2(512, 256) * kPixel,
                           {2.0f, kCourseHeight + 0.6f, 0.0f});
  root.renderer()->sortingOrder = 6;
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.drag = 0.05f;
  body.angularDrag = kAngularDrag;
  body.maxAngularVelocity = kMostSpin;
  auto& chassis = kit::Box(root, {0.72f, 0.14f}, {0.0f, -0.05f});
  chassis.density = 2.0f;
  chassis.friction = kBodyFriction;
  AddRollCage(scene, root);

  auto& controller = root.AddComponent<VehicleController>();
  controller.bodyObject = &root;
  GameObject* wheelA = nullptr;
  GameObject* wheelB = nullptr;
  AddWheel(scene, root, "WheelA", -1.0f, wheelA);
  AddWheel(scene, root, "WheelB", 1.0f, wheelB);
  controller.wheelA = wheelA;
  controller.wheelB = wheelB;
  controller.groundParticles = &DustEmitter(scene, root).gameObject();
  controller.landingSound = engine::LoadAudioClip("landing");

  auto& flips = scene.Create("FlipCounter", &root).AddComponent<FlipCounter>();
  flips.vehicle = &controller;
  flips.flipSound = engine::LoadAudioClip("flip");
  AddSensors(scene, root, effectPool);

  Vehicle vehicle{&root, &controller, {}, &ComboTrail(scene, root)};
  vehicle.parts[0] = &AddPart(scene, root, "TopSpeedPart", "part_top_speed", {-40, -12}, 1);
  vehicle.parts[1] = &AddPart(scene, root, "ThirdStagePart", "part_stage3", {186, -30}, 2);
  vehicle.parts[2] = &AddPart(scene, root, "SecondStagePart", "part_stage2", {-6, 22}, 3);
  vehicle.parts[3] = &AddPart(scene, root, "FirstStagePart", "part_stage1", {-16, 60}, 4);
  // Everything of the vehicle is on IgnoreRaycast, so its ground probe sees the ground.
  std::vector<engine::Transform*> all;
  root.transform().CollectSubtree(all);
  for (engine::Transform* node : all) node->gameObject().SetLayer(IgnoreRaycast);
  return vehicle;
}

}  // namespace game
