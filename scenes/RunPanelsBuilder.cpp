#include "scenes/RunPanelsBuilder.h"

#include "hud/RunResults.h"
#include "scenes/SceneKit.h"
#include "scenes/UiKit.h"
#include "state/PauseMenu.h"

namespace game {

namespace {

using engine::GameObject;

// Panels draw over the HUD: nearer to its camera than the HUD's parts.
constexpr float kPanelZ = kHudZ - 1.0f;
// A panel's pieces stand this far in front of its veil. Cameras draw the higher z first, so
// the veil darkens the run behind the panel and none of the panel's own pieces.
constexpr float kBoardZ = -0.5f;
constexpr glm::vec2 kRoundButton{1.3f, 1.3f};
constexpr glm::vec2 kSmallButton{0.7f, 0.7f};
const engine::Color kScoreColor{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kBestColor{1.0f, 0.85f, 0.3f, 1.0f};

GameObject& PanelRoot(engine::Scene& scene, const char* name, GameObject& hud) {
  auto& root = scene.Create(name, &hud);
  root.transform().SetLocalPosition({0.0f, 0.0f, kPanelZ});
  return root;
}

// A dark veil over the whole screen.
void Veil(GameObject& object, float alpha) {
  auto& veil = object.AddComponent<engine::Renderer>();
  veil.mesh = engine::Mesh::Quad({12.8f, 7.2f});
  veil.SetSharedMaterial(
      std::make_shared<engine::Material>(nullptr, engine::Color{0, 0, 0, alpha}));
  object.SetLayer(engine::Layers::UI);
}

// What a panel's pieces stand on: a child of the veiled object, in front of the veil.
GameObject& Board(engine::Scene& scene, const char* name, GameObject& veiled) {
  auto& board = scene.Create(name, &veiled);
  board.transform().SetLocalPosition({0.0f, 0.0f, kBoardZ});
  return board;
}

// A panel picture a little behind the buttons and labels on it.
void PanelBack(engine::Scene& scene, GameObject& parent, const char* title, glm::vec2 size) {
  ui::Picture(scene, "PanelBack", &parent, "panel", size, {0.0f, 0.0f})
      .transform()
      .SetLocalPosition({0.0f, 0.0f, 0.2f});
  ui::Picture(scene, "PanelTitle", &parent, title, {4.6f, 0.86f}, {0.0f, size.y * 0.5f - 0.3f})
      .transform()
      .SetLocalPosition({0.0f, size.y * 0.5f - 0.3f, 0.1f});
}

void BuildPauseMenu(engine::Scene& scene, const RunHud& hud, GameObject*& pauseButton,
                    GameObject*& pausePanel, PauseMenu*& menu) {
  auto& root = PanelRoot(scene, "PauseMenu", *hud.root);
  auto& pause = root.AddComponent<PauseMenu>();
  pause.buttonCamera = hud.camera;
  pause.clickSound = engine::LoadAudioClip("click");
  pauseButton =
      &ui::Button(scene, "PauseButton", &root, "button_pause", {0.8f, 0.8f}, {5.85f, 3.05f});
  pause.pauseButton = pauseButton;

  auto& panel = scene.Create("PausePanel", &root);
  Veil(panel, 0.35f);
  auto& board = Board(scene, "PauseBoard", panel);
  PanelBack(scene, board, "paused_title", {7.0f, 4.4f});
  pause.resumeButton =
      &ui::Button(scene, "ResumeButton", &board, "button_resume", kRoundButton, {-2.0f, -0.4f});
  pause.restartButton =
      &ui::Button(scene, "RestartButton", &board, "button_restart", kRoundButton, {0.0f, -0.4f});
  pause.menuButton =
      &ui::Button(scene, "MenuButton", &board, "button_menu", kRoundButton, {2.0f, -0.4f});
  pause.pausePanel = &panel;
  pausePanel = &panel;
  menu = &pause;
}

GameObject& NewBestBadge(engine::Scene& scene, GameObject& panel) {
  // Above the panel, clear of its title.
  auto& badge =
      ui::Picture(scene, "NewBestBadge", &panel, "new_best_badge", {3.0f, 1.0f}, {0.0f, 3.0f});
  badge.transform().SetLocalPosition({0.0f, 3.0f, -0.1f});
  badge.renderer()->enabled = false;  // shown when the count passes the old best
  kit::Particles(badge, {.art = "particle_confetti",
                         .emission = {40.0f, 60.0f},
                         .energy = {0.8f, 1.6f},
                         .size = {0.08f, 0.16f},
                         .worldVelocity = {0.0f, 1.0f, 0.0f},
                         .rndVelocity = {3.0f, 2.5f, 0.0f},
                         .force = {0.0f, -3.0f, 0.0f},
                         .rndAngularVelocity = 360.0f,
                         .colors = {engine::Color{1.0f, 0.85f, 0.3f, 1.0f},
                                    {1.0f, 0.5f, 0.6f, 1.0f},
                                    {0.5f, 0.8f, 1.0f, 1.0f},
                                    {0.6f, 1.0f, 0.5f, 0.7f},
                                    {1.0f, 1.0f, 1.0f, 0.0f}}});
  return badge;
}

RunResults& BuildRunResults(engine::Scene& scene, const RunHud& hud, GameObject& vehicle,
                            std::vector<engine::Ref<GameObject>> inRun) {
  auto& root = PanelRoot(scene, "Results", *hud.root);
  Veil(root, 0.45f);
  auto& results = root.AddComponent<RunResults>();
  results.buttonCamera = hud.camera;
  results.vehicle = &vehicle;
  results.inRunObjects = std::move(inRun);
  results.tickSound = engine::LoadAudioClip("tick");
  results.newBestSound = engine::LoadAudioClip("new_best");
  results.buttonSound = engine::LoadAudioClip("click");

  auto& panel = Board(scene, "ResultsPanel", root);
  PanelBack(scene, panel, "results_title", {7.6f, 5.0f});
  ui::Picture(scene, "ScoreTag", &panel, "label_score", {1.6f, 0.4f}, {-2.0f, 0.75f});
  ui::ShadowedLabel(scene, panel, "FinalScore", {0.8f, 0.75f}, 0.8f, kScoreColor,
                    engine::TextAnchor::MiddleCenter, results.scoreLabel1, results.scoreLabel2);
  ui::Picture(scene, "BestTag", &panel, "label_best", {1.6f, 0.4f}, {-2.0f, -0.25f});
  ui::ShadowedLabel(scene, panel, "BestSoFar", {0.8f, -0.25f}, 0.5f, kBestColor,
                    engine::TextAnchor::MiddleCenter, results.bestLabel1, results.bestLabel2);
  results.menuButton =
      &ui::Button(scene, "MenuButton", &panel, "button_menu", kRoundButton, {-2.2f, -1.6f});
  results.upgradesButton =
      &ui::Button(scene, "UpgradesButton", &panel, "button_upgrades", kRoundButton, {0.0f, -1.6f});
  results.retryButton =
      &ui::Button(scene, "RetryButton", &panel, "button_retry", kRoundButton, {2.2f, -1.6f});
  // Small, at the foot of the panel's right edge, clear of the three.
  results.watchButton =
      &ui::Button(scene, "WatchButton", &panel, "button_watch", kSmallButton, {3.3f, -1.95f});
  results.newBestBadge = &NewBestBadge(scene, panel);
  results.resultsPanel = &panel;
  return results;
}

// While the run goes on the pause button is shown, and the hint names the controls; the pause
// keys are the pause menu's own.
void AddKeyFocus(engine::Scene& scene, const RunHud& hud, const PauseMenu& pause,
                 const RunResults& results) {
  auto& focus = ui::KeyFocus(scene, *hud.camera);
  focus.groups.push_back({pause.pauseButton,
                          {},
                          nullptr,
                          nullptr,
                          "LEFT RIGHT tilt   ESC pause",
                          "STICK or LB RB tilt   START pause"});
  focus.groups.push_back({pause.pausePanel,
                          {pause.resumeButton, pause.restartButton, pause.menuButton},
                          nullptr,
                          pause.restartButton,
                          "ARROWS choose   ENTER select   ESC resume   R restart",
                          "D-PAD choose   A select   B resume"});
  // The watch button and its key are there only where the program can play the run again.
  const bool watchable = static_cast<bool>(RunResults::WatchRun);
  ButtonFocus::Group ended{
      results.resultsPanel,
      {results.retryButton, results.upgradesButton, results.menuButton, results.watchButton},
      results.menuButton,
      results.retryButton,
      watchable ? "ARROWS choose   ENTER select   ESC menu   R retry   W watch"
                : "ARROWS choose   ENTER select   ESC menu   R retry",
      "D-PAD choose   A select   B menu"};
  ended.watchButton = results.watchButton;
  focus.groups.push_back(ended);
}

}  // namespace

void BuildRunPanels(engine::Scene& scene, const RunHud& hud, GameObject& vehicle) {
  GameObject* pauseButton = nullptr;
  GameObject* pausePanel = nullptr;
  PauseMenu* pause = nullptr;
  BuildPauseMenu(scene, hud, pauseButton, pausePanel, pause);
  // What the end of the run hides: the display of the run and the way to pause it.
  const RunResults& results = BuildRunResults(
      scene, hud, vehicle, {hud.fuelGauges, hud.score, hud.combo, pauseButton, pausePanel});
  AddKeyFocus(scene, hud, *pause, results);
}

}  // namespace game
