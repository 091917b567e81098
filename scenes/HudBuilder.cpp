#include "scenes/HudBuilder.h"

#include "hud/FuelStages.h"
#include "scenes/SceneKit.h"

namespace game {

namespace {

using engine::GameObject;

// The HUD lives far above the course, on the UI layer, seen only by its own camera: one unit
// is 100 logical pixels and (0, 0) is the middle of the screen.
constexpr glm::vec3 kHudOrigin{0.0f, 1000.0f, 100.0f};
constexpr float kHudZ = 10.0f;  // in front of the HUD camera, within reach of its rays

GameObject& HudSprite(engine::Scene& scene, const char* name, GameObject& parent, const char* art,
                      glm::vec2 size, glm::vec2 at, glm::vec2 pivot = {0.5f, 0.5f}) {
  auto& sprite = kit::Sprite(scene, name, &parent, art, size, {at, 0.0f}, pivot);
  sprite.SetLayer(engine::Layers::UI);
  return sprite;
}

// A stage gauge: frame, icon and a fill whose x scale is the stage's fuel (1.2 when full).
GameObject& FuelGauge(engine::Scene& scene, GameObject& hud, int stage, engine::Color color,
                      float y) {
  const char* icons[] = {"gauge_icon_1", "gauge_icon_2", "gauge_icon_3"};
  const glm::vec2 frameAt{-4.6f, y};
  HudSprite(scene, "GaugeFrame", hud, "gauge_frame", {2.4f, 0.36f}, frameAt);
  HudSprite(scene, "GaugeIcon", hud, icons[stage - 1], {0.36f, 0.36f},
            frameAt - glm::vec2(1.45f, 0));
  auto& fill = HudSprite(scene, "GaugeFill", hud, "gauge_fill", {1.6f, 0.24f},
                         frameAt + glm::vec2(-0.96f, 0.0f), {0.0f, 0.5f});
  fill.transform().SetLocalScale({1.2f, 1.0f, 1.0f});
  fill.renderer()->color = color;
  fill.renderer()->sortingOrder = 1;
  return fill;
}

}  // namespace

void BuildRunHud(engine::Scene& scene, VehicleController& vehicle) {
  auto& hud = scene.Create("Hud");
  hud.transform().SetPosition(kHudOrigin);
  auto& camera = hud.AddComponent<engine::Camera>();
  camera.orthographicSize = 3.6f;
  camera.depth = 1.0f;
  camera.cullingMask = 1 << engine::Layers::UI;
  camera.clearToColor = false;

  auto& gauges = scene.Create("FuelGauges", &hud);
  gauges.transform().SetLocalPosition({0.0f, 0.0f, kHudZ});
  auto& fuel = gauges.AddComponent<FuelStages>();
  fuel.firstStageGauge = &FuelGauge(scene, gauges, 1, {1.0f, 0.35f, 0.18f, 1.0f}, 3.2f);
  fuel.secondStageGauge = &FuelGauge(scene, gauges, 2, {1.0f, 0.79f, 0.16f, 1.0f}, 2.75f);
  fuel.thirdStageGauge = &FuelGauge(scene, gauges, 3, {0.18f, 0.61f, 1.0f, 1.0f}, 2.3f);
  fuel.vehicleController = &vehicle;
}

}  // namespace game
