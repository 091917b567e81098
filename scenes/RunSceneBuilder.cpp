#include "scenes/RunSceneBuilder.h"

#include "menus/UpgradeEffects.h"
#include "run/FollowCamera.h"
#include "run/GhostRun.h"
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
#include "scenes/VehicleBuilder.h"
#include "state/Names.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Layers::IgnoreRaycast;

// Gives the upgrade script the parts that AddPart left hidden. The indexes run against the stage
// numbers: 3 is the first stage and 1 the third.
void BuildUpgrades(engine::Scene& scene, const Vehicle& vehicle) {
  auto& upgrades = scene.Create("Upgrades").AddComponent<UpgradeEffects>();
  upgrades.topSpeedPart = vehicle.parts[0];
  upgrades.thirdStagePart = vehicle.parts[1];
  upgrades.secondStagePart = vehicle.parts[2];
  upgrades.firstStagePart = vehicle.parts[3];
}

// The camera is a child of the rig, so its offset adds to wherever the rig stands.
void BuildCameraRig(engine::Scene& scene, GameObject& vehicle) {
  auto& rig = scene.Create("CameraRig");
  auto& follow = rig.AddComponent<FollowCamera>();
  auto& camera = scene.Create("MainCamera", &rig);
  camera.SetTag(MainCameraTag);
  // Sits ahead of the vehicle so the player sees what comes, and a little above it: low enough
  // that the ground under a jump stays in the view.
  camera.transform().SetLocalPosition({1.1f, 0.2f, -10.0f});
  auto& view = camera.AddComponent<engine::Camera>();
  // Every layer but UI, where the run's panels put their veils; those are left to the HUD's
  // camera.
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

constexpr float kPixel = kVehiclePixel;
constexpr glm::vec2 kWheelOffset = kVehicleWheelOffset;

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
  // Replaces the shared material that kit::Sprite has set, so changes made to this material do not
  // reach other users of the same art. Repeating lets the picture wrap round when it is shifted
  // past its edge.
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
  const std::vector<SectionPlan> plans = CourseSectionPlans(DrawCourseSeed());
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
