#include "run/RocketFlames.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "engine/platform/sdl/OffscreenRenderer.h"
#include "hud/FuelStages.h"
#include "menus/UpgradeEffects.h"
#include "run/VehicleController.h"
#include "scenes/RocketBuilder.h"
#include "scenes/Scenes.h"
#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"

namespace {

using game::FuelStages;
using game::UpgradeEffects;
using game::VehicleController;
using testing_support::GameFixture;

constexpr int kNone = -1;
constexpr const char* kFlameNames[] = {"FirstStageFlame", "SecondStageFlame", "ThirdStageFlame"};

// How long a flame is drawn at scale 1: its picture reaches back from the nozzle.
float FullLength(const engine::GameObject& flame) {
  float least = 0.0f;
  for (const glm::vec2 vertex : flame.renderer()->mesh->vertices) least = std::min(least, vertex.x);
  return -least;
}

// Three bare stage parts with the rocket built on them; no fuel script and no vehicle, so the
// test alone sets the run's state.
class RocketFlamesTest : public GameFixture {
 protected:
  void SetUp() override {
    UpgradeEffects::TopDriveSpeed = 7.5f;
    Build([](engine::Scene& scene) {
      std::array<engine::GameObject*, 3> parts{};
      for (int i = 0; i < 3; ++i) {
        parts[i] = &scene.Create("Part" + std::to_string(i));
        parts[i]->AddComponent<engine::Renderer>().sortingOrder = 4 - i;
      }
      game::BuildRocket(scene, *parts[0], *parts[1], *parts[2]);
    });
    for (int i = 0; i < 3; ++i) flames_[i] = FindObject(kFlameNames[i]);
  }

  static void Burn(bool thrust, bool fuelLeft, std::array<float, 3> fuel) {
    FuelStages::ThrustOn = thrust;
    FuelStages::FuelLeft = fuelLeft;
    FuelStages::FirstStageFuel = fuel[0];
    FuelStages::SecondStageFuel = fuel[1];
    FuelStages::ThirdStageFuel = fuel[2];
  }

  // The one flame shown, or kNone; -2 when several are.
  int ShownFlame() const {
    int shown = kNone;
    for (int i = 0; i < 3; ++i) {
      if (!flames_[i]->renderer()->enabled) continue;
      shown = shown == kNone ? i : -2;
    }
    return shown;
  }

  glm::vec3 FirstFlameScale() const { return flames_[0]->transform().localScale(); }

  std::array<engine::GameObject*, 3> flames_{};
};

TEST_F(RocketFlamesTest, OnlyTheStageThatBurnsUnderThrustShowsItsFlame) {
  ASSERT_TRUE(flames_[0] && flames_[1] && flames_[2]);
  EXPECT_EQ(ShownFlame(), kNone) << "hidden before the first frame";
  const struct {
    const char* name;
    bool thrust, fuelLeft;
    std::array<float, 3> fuel;
    int shown;
  } cases[] = {
      {"full stages burn the first", true, true, {1.2f, 1.2f, 1.2f}, 0},
      {"then the second", true, true, {0.0f, 1.2f, 1.2f}, 1},
      {"a first stage just past empty", true, true, {-0.01f, 0.5f, 1.2f}, 1},
      {"then the third", true, true, {0.0f, 0.0f, 0.4f}, 2},
      {"a landing bonus relights the first", true, true, {0.6f, 0.0f, 0.4f}, 0},
      {"in the air", false, true, {1.2f, 1.2f, 1.2f}, kNone},
      {"out of fuel, still on the ground", true, false, {0.0f, 0.0f, 0.0f}, kNone},
      {"all empty, a frame before the fuel is out", true, true, {0.0f, 0.0f, 0.0f}, kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Burn(c.thrust, c.fuelLeft, c.fuel);
    Step();
    EXPECT_EQ(ShownFlame(), c.shown);
  }
}

TEST_F(RocketFlamesTest, TheFlameGrowsWithTheDriveSpeedAndFlickers) {
  Burn(true, true, {1.2f, 1.2f, 1.2f});
  const struct {
    float driveSpeed;
    float shortest, longest, width;  // shares of the full size
  } cases[] = {
      {0.0f, 0.15f, 0.25f, 0.6f},
      {3.75f, 0.45f, 0.6f, 0.8f},
      {7.5f, 0.85f, 1.0f, 1.0f},
      {9.0f, 0.85f, 1.0f, 1.0f},  // never past its full size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driveSpeed);
    VehicleController::DriveSpeed = c.driveSpeed;
    std::set<float> lengths;
    for (int frame = 0; frame < 30; ++frame) {
      Step();
      const glm::vec3 scale = FirstFlameScale();
      EXPECT_GE(scale.x, c.shortest);
      EXPECT_LE(scale.x, c.longest);
      EXPECT_FLOAT_EQ(scale.y, c.width);
      lengths.insert(scale.x);
    }
    EXPECT_GT(lengths.size(), 5u) << "a steady flame does not flicker";
  }
}

TEST_F(RocketFlamesTest, APausedGameFreezesTheFlame) {
  Burn(true, true, {1.2f, 1.2f, 1.2f});
  VehicleController::DriveSpeed = 5.0f;
  Step();
  const glm::vec3 before = FirstFlameScale();
  engine::Time::SetTimeScale(0.0f);
  Step(10);
  EXPECT_EQ(ShownFlame(), 0);
  EXPECT_EQ(FirstFlameScale(), before);
}

// The course is laid out from the scripts' random numbers: a flickering flame must not use them.
TEST_F(RocketFlamesTest, TheFlickerLeavesTheScriptsRandomNumbersAlone) {
  Burn(true, true, {1.2f, 1.2f, 1.2f});
  engine::Random::InitState(42);
  Step(60);
  const float next = engine::Random::value();
  engine::Random::InitState(42);
  EXPECT_EQ(engine::Random::value(), next);
}

// The run drawn for real (offscreen), paused once the vehicle drives, so nothing moves between
// the frame under thrust and the one without.
class RocketFlamesFrameTest : public GameFixture {
 protected:
  void SetUp() override {
    game::RegisterScenes(scenes_);
    ASSERT_TRUE(engineRef().LoadScene(game::RunScene));
    Step(90);  // landed, the first stage burning
    engine::Time::SetTimeScale(0.0f);
    Step();
  }

  // A point on the flame's axis, a share of its drawn length behind the nozzle, as a pixel.
  glm::ivec2 PixelBehindNozzle(const engine::GameObject& flame, float share) const {
    const glm::vec3 world = flame.transform().TransformPoint({-share * FullLength(flame), 0, 0});
    const glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    return {static_cast<int>(screen.x), engine::Screen::height - 1 - static_cast<int>(screen.y)};
  }

  // The pixel of the last frame at a place.
  engine::sdl::OffscreenRenderer::Pixel Drawn(glm::ivec2 at) {
    screen_.Draw(frame());
    return screen_.PixelAt(at.x, at.y);
  }

  // What the vehicle script does as the wheels leave the ground: thrust off.
  void CutThrust() {
    FindObject("Vehicle")->GetComponent<VehicleController>()->airborne = true;
    FuelStages::ThrustOn = false;
    Step();
  }

  engine::sdl::OffscreenRenderer screen_{{GAME_ASSET_DIR, {}}};
};

TEST_F(RocketFlamesFrameTest, UnderThrustTheFlameBurnsFromTheNozzleOfTheBurningStage) {
  const engine::GameObject& flame = *FindObject("FirstStageFlame");
  ASSERT_TRUE(flame.renderer()->enabled);
  const glm::ivec2 inFlame = PixelBehindNozzle(flame, 0.5f);
  const glm::ivec2 pastTip = PixelBehindNozzle(flame, 1.3f);
  const auto burning = Drawn(inFlame);
  const auto behind = Drawn(pastTip);
  EXPECT_GT(int(burning.r), 200);  // flame colours: red and yellow, no blue of the sky
  EXPECT_LT(int(burning.b), 150);

  CutThrust();
  EXPECT_FALSE(flame.renderer()->enabled);
  EXPECT_FALSE(Drawn(inFlame) == burning);
  EXPECT_TRUE(Drawn(pastTip) == behind) << "the flame ends where its picture does";
}

}  // namespace
