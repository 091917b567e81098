#include "scenes/RunSceneBuilder.h"

#include <string>

#include "hud/EffectPool.h"
#include "hud/FuelStages.h"
#include "menus/UpgradeEffects.h"
#include "run/CrashSensor.h"
#include "run/FlipCounter.h"
#include "run/FollowCamera.h"
#include "run/GhostRun.h"
#include "run/HitSensor.h"
#include "run/ScrollingBackdrop.h"
#include "run/SectionRecycler.h"
#include "run/VehicleController.h"
#include "scenes/CourseSections.h"
#include "scenes/EffectsBuilder.h"
#include "scenes/HudBuilder.h"
#include "scenes/RocketBuilder.h"
#include "scenes/RunPanelsBuilder.h"
#include "scenes/SceneKit.h"
#include "scenes/UiKit.h"
#include "state/Names.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Layers::IgnoreRaycast;

// The vehicle art is 512 x 256 pixels; at this scale its wheels have the 0.12 radius of
// their colliders.
constexpr float kPixel = 1.0f / 600.0f;
constexpr glm::vec2 kWheelOffset{128.0f * kPixel, -96.0f * kPixel};
constexpr float kWheelRadius = 0.12f;

glm::vec3 BodyPixel(float x, float y) {
  return {(x - 256.0f) * kPixel, (128.0f - y) * kPixel, 0};
}

struct Vehicle {
  GameObject* root;
  VehicleController* controller;
  GameObject* parts[4];  // top speed, third, second, first stage
  GameObject* comboTrail;
};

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
  cage.friction = 0.3f;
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

Vehicle BuildVehicle(engine::Scene& scene, GameObject& effectPool) {
  auto& root = kit::Sprite(scene, "Vehicle", nullptr, "vehicle_body", glm::vec2(512, 256) * kPixel,
                           {2.0f, kCourseHeight + 0.6f, 0.0f});
  root.renderer()->sortingOrder = 6;
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.drag = 0.05f;
  // Quick enough to turn two flips in a long flight.
  body.maxAngularVelocity = 10.0f;
  auto& chassis = kit::Box(root, {0.72f, 0.14f}, {0.0f, -0.05f});
  chassis.density = 2.0f;
  chassis.friction = 0.3f;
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

void BuildUpgrades(engine::Scene& scene, const Vehicle& vehicle) {
  auto& upgrades = scene.Create("Upgrades").AddComponent<UpgradeEffects>();
  upgrades.topSpeedPart = vehicle.parts[0];
  upgrades.thirdStagePart = vehicle.parts[1];
  upgrades.secondStagePart = vehicle.parts[2];
  upgrades.firstStagePart = vehicle.parts[3];
}

void BuildCameraRig(engine::Scene& scene, GameObject& vehicle) {
  auto& rig = scene.Create("CameraRig");
  auto& follow = rig.AddComponent<FollowCamera>();
  auto& camera = scene.Create("MainCamera", &rig);
  camera.SetTag(MainCameraTag);
  // Sits ahead of the vehicle so the player sees what comes, and a little above it: low enough
  // that the ground under a jump stays in the view.
  camera.transform().SetLocalPosition({1.1f, 0.2f, -10.0f});
  auto& view = camera.AddComponent<engine::Camera>();
  view.cullingMask = ~(1 << engine::Layers::UI);
  view.backgroundColor = {0.227f, 0.561f, 0.941f, 1.0f};
  follow.target = &vehicle.transform();
  follow.cameraObject = &camera;
}

// The best run's buggy: the vehicle's body and wheels, faint, drawn under everything on the
// course; its arrows, less faint, in front of it all. Made after the camera rig, whose view the
// arrows keep to.
constexpr engine::Color kGhostTint{0.85f, 0.95f, 1.0f, 0.45f};
constexpr engine::Color kGhostMarkerTint{1.0f, 1.0f, 1.0f, 0.8f};

GameObject& GhostSprite(engine::Scene& scene, const char* name, GameObject* parent, const char* art,
                        glm::vec2 size, glm::vec3 at, int order, engine::Color tint) {
  auto& sprite = kit::Sprite(scene, name, parent, art, size, at);
  sprite.renderer()->SetMaterial(kit::NewArt(art, tint));
  sprite.renderer()->sortingOrder = order;
  sprite.SetLayer(IgnoreRaycast);
  return sprite;
}

void BuildGhost(engine::Scene& scene) {
  auto& ghost = GhostSprite(scene, "Ghost", nullptr, "vehicle_body", glm::vec2(512, 256) * kPixel,
                            {2.0f, kCourseHeight + 0.6f, 0.0f}, -2, kGhostTint);
  for (const float side : {-1.0f, 1.0f}) {
    GhostSprite(scene, "GhostWheel", &ghost, "wheel", {0.27f, 0.27f},
                {side * kWheelOffset.x, kWheelOffset.y, 0.0f}, -1, kGhostTint);
  }
  auto& script = scene.Create("GhostRun").AddComponent<GhostRun>();
  script.ghost = &ghost;
  script.aheadMarker = &GhostSprite(scene, "GhostAhead", nullptr, "arrow_right", {1, 1},
                                    {0.0f, 0.0f, -1.0f}, 0, kGhostMarkerTint);
  script.behindMarker = &GhostSprite(scene, "GhostBehind", nullptr, "arrow_left", {1, 1},
                                     {0.0f, 0.0f, -1.0f}, 0, kGhostMarkerTint);
}

void BuildBackdrop(engine::Scene& scene, GameObject& vehicle) {
  // Wide and tall enough for the widest view; above it the camera's clear colour carries on
  // the sky's top colour.
  auto& backdrop = kit::Sprite(scene, "Backdrop", nullptr, "backdrop", {16.0f, 8.0f},
                               {0.0f, kCourseHeight + 3.0f, 50.0f});
  auto material = kit::NewArt("backdrop");
  material->mainTexture->repeat = true;
  backdrop.renderer()->SetMaterial(material);
  auto& scroller = backdrop.AddComponent<ScrollingBackdrop>();
  scroller.followed = &vehicle;
  scroller.backdrop = &backdrop;
}

void BuildCourse(engine::Scene& scene, GameObject& vehicle) {
  auto& course = scene.Create("Course");
  auto& recycler = course.AddComponent<SectionRecycler>();
  recycler.tracked = &vehicle;
  const std::vector<engine::MaterialPtr> stillLooks = MakeStillDecorLooks();
  const std::vector<SectionPlan> plans = CourseSectionPlans();
  for (size_t i = 0; i < plans.size(); ++i) {
    GameObject& section = BuildSection(scene, static_cast<int>(i), plans[i], stillLooks);
    recycler.sections.push_back(&section);
    recycler.sectionEnds.push_back(&section.transform().Find("End")->gameObject());
    if (i > 0) {
      // Waiting far behind the start until the recycler places it.
      section.transform().SetPosition(
          {-200.0f - 60.0f * static_cast<float>(i), kCourseHeight, 0.0f});
      section.SetActiveRecursively(false);
    }
  }
}

}  // namespace

void BuildRunScene(engine::Scene& scene) {
  engine::Physics::SetGravity({0.0f, -kGravity});
  GameObject& effectPool = BuildEffectPool(scene);
  const Vehicle vehicle = BuildVehicle(scene, effectPool);
  BuildUpgrades(scene, vehicle);
  BuildCameraRig(scene, *vehicle.root);
  BuildGhost(scene);
  BuildBackdrop(scene, *vehicle.root);
  BuildCourse(scene, *vehicle.root);
  const RunHud hud = BuildRunHud(scene, *vehicle.controller, *vehicle.comboTrail);
  BuildRunPanels(scene, hud, *vehicle.root);
  BuildRocket(scene, *vehicle.parts[3], *vehicle.parts[2], *vehicle.parts[1]);
  ui::Music(scene, "music_run");
}

}  // namespace game
