/*
 * Builds the run's heads-up display as one root object that carries its own camera, with the fuel
 * gauges, the score and the combo display as separate child objects. Each group gets a script
 * component, and the builder gives that script the sprites and labels it will drive. BuildRunHud
 * sets up the root and camera first, then the three groups. The returned pointers let the results
 * screen hide the groups one by one while the root and camera go on drawing the panels.
 */
#include "scenes/HudBuilder.h"

#include <string>

#include "hud/ComboHud.h"
#include "hud/FuelStages.h"
#include "hud/ScoreReadout.h"
#include "run/VehicleController.h"
#include "scenes/SceneKit.h"
#include "scenes/UiKit.h"

namespace game {

namespace {

using engine::GameObject;

// The HUD is on the UI layer: one unit is 100 logical pixels, (0, 0) the screen's middle.

GameObject& HudSprite(engine::Scene& scene, const std::string& name, GameObject& parent,
                      const std::string& art, glm::vec2 size, glm::vec2 at,
                      glm::vec2 pivot = {0.5f, 0.5f}) {
  return ui::Picture(scene, name, &parent, art, size, at, pivot);
}

// A stage gauge: frame, icon and a fill whose x scale is the stage's fuel (1.2 when full).
GameObject& FuelGauge(engine::Scene& scene, GameObject& hud, int stage, engine::Color color,
                      float y) {
  // The stage counts from 1 to 3; any other value would index outside this array.
  const char* icons[] = {"gauge_icon_1", "gauge_icon_2", "gauge_icon_3"};
  const glm::vec2 frameAt{-4.6f, y};
  HudSprite(scene, "GaugeFrame", hud, "gauge_frame", {2.4f, 0.36f}, frameAt);
  HudSprite(scene, "GaugeIcon", hud, icons[stage - 1], {0.36f, 0.36f},
            frameAt - glm::vec2(1.45f, 0));
  // The pivot is the left edge, so a change of x scale moves only the right end. When full, the
  // bar is 1.6 * 1.2 = 1.92 wide and runs from -0.96 to 0.96 about the frame's middle.
  auto& fill = HudSprite(scene, "GaugeFill", hud, "gauge_fill", {1.6f, 0.24f},
                         frameAt + glm::vec2(-0.96f, 0.0f), {0.0f, 0.5f});
  fill.transform().SetLocalScale({1.2f, 1.0f, 1.0f});
  fill.renderer()->color = color;
  fill.renderer()->sortingOrder = 1;
  return fill;
}

GameObject& BuildScoreReadout(engine::Scene& scene, GameObject& hud, GameObject& vehicle) {
  auto& panel = scene.Create("ScoreReadout", &hud);
  panel.transform().SetLocalPosition({0.0f, 0.0f, kHudZ});
  auto& readout = panel.AddComponent<ScoreReadout>();
  readout.trackedObject = &vehicle;
  ui::ShadowedLabel(scene, panel, "LiveScore", {0.0f, 3.05f}, 0.6f, engine::kWhite,
                    engine::TextAnchor::MiddleCenter, readout.liveLabel1, readout.liveLabel2);
  HudSprite(scene, "BestTag", panel, "label_best", {0.8f, 0.2f}, {-0.45f, 2.55f});
  // Left-aligned so that a longer number grows away from the tag, whose right edge is at -0.45 +
  // 0.4 = -0.05.
  ui::ShadowedLabel(scene, panel, "BestScore", {0.05f, 2.55f}, 0.3f, {1.0f, 0.85f, 0.3f, 1.0f},
                    engine::TextAnchor::MiddleLeft, readout.bestLabel1, readout.bestLabel2);
  return panel;
}

// Top right, left of the pause button.
GameObject& BuildComboDisplay(engine::Scene& scene, GameObject& hud, GameObject& trail) {
  auto& panel = scene.Create("ComboDisplay", &hud);
  panel.transform().SetLocalPosition({0.0f, 0.0f, kHudZ});
  auto& combo = panel.AddComponent<ComboHud>();
  // Switches off only the renderer, so the object stays active, and returns its address for the
  // script's fields.
  auto hidden = [](GameObject& object) {
    object.renderer()->enabled = false;
    return &object;
  };
  combo.comboBackdrop = hidden(
      HudSprite(scene, "ComboBackdrop", panel, "combo_backdrop", {2.8f, 1.05f}, {3.9f, 2.85f}));
  // The five badges share one spot; badge n sits at index n - 1 of the list.
  for (int n = 1; n <= 5; ++n) {
    auto& badge =
        HudSprite(scene, "ComboBadge" + std::to_string(n), panel,
                  ("combo_badge_" + std::to_string(n)).c_str(), {1.5f, 0.75f}, {4.45f, 2.9f});
    badge.renderer()->sortingOrder = 2;
    combo.comboBadges.push_back(hidden(badge));
  }
  ui::ShadowedLabel(scene, panel, "ComboCount", {3.15f, 2.9f}, 0.55f, {1.0f, 0.9f, 0.3f, 1.0f},
                    engine::TextAnchor::MiddleCenter, combo.comboLabel1, combo.comboLabel2);
  // Has to follow ShadowedLabel, which fills in these two pointers.
  for (auto* label : {&combo.comboLabel1, &combo.comboLabel2})
    (*label)->renderer()->enabled = false;
  auto& meter = HudSprite(scene, "ComboMeter", panel, "meter_bar", {2.3f, 0.16f}, {2.75f, 2.3f},
                          {0.0f, 0.5f});
  meter.renderer()->color = {1.0f, 0.85f, 0.25f, 1.0f};
  // Starts empty through its scale, with its renderer left on; it grows rightwards from x = 2.75.
  meter.transform().SetLocalScale({0.0f, 1.0f, 1.0f});
  combo.meterBar = &meter;
  combo.comboEmitter = &trail;
  for (int grade = 1; grade <= 3; ++grade) {
    auto& badge =
        HudSprite(scene, "GradeBadge" + std::to_string(grade), panel,
                  ("grade_badge_" + std::to_string(grade)).c_str(), {2.7f, 0.9f}, {0.0f, 1.75f});
    combo.gradeBadges.push_back(hidden(badge));
  }
  return panel;
}

}  // namespace

RunHud BuildRunHud(engine::Scene& scene, VehicleController& vehicle,
                   engine::GameObject& comboTrail) {
  auto& hud = scene.Create("Hud");
  hud.transform().SetPosition(kHudOrigin);
  auto& camera = hud.AddComponent<engine::Camera>();
  // Half the view's height: 7.2 units, or 720 logical pixels.
  camera.orthographicSize = 3.6f;
  camera.depth = 1.0f;
  camera.cullingMask = 1 << engine::Layers::UI;
  // Keeps the world's picture under the HUD instead of wiping it.
  camera.clearToColor = false;

  auto& gauges = scene.Create("FuelGauges", &hud);
  gauges.transform().SetLocalPosition({0.0f, 0.0f, kHudZ});
  auto& fuel = gauges.AddComponent<FuelStages>();
  fuel.firstStageGauge = &FuelGauge(scene, gauges, 1, {1.0f, 0.35f, 0.18f, 1.0f}, 3.2f);
  fuel.secondStageGauge = &FuelGauge(scene, gauges, 2, {1.0f, 0.79f, 0.16f, 1.0f}, 2.75f);
  fuel.thirdStageGauge = &FuelGauge(scene, gauges, 3, {0.18f, 0.61f, 1.0f, 1.0f}, 2.3f);
  fuel.vehicleController = &vehicle;

  return {&hud, &camera, &gauges, &BuildScoreReadout(scene, hud, vehicle.gameObject()),
          &BuildComboDisplay(scene, hud, comboTrail)};
}

}  // namespace game
