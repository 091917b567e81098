#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "app/BotPilot.h"
#include "engine/core/CallbackGuard.h"
#include "hud/FuelStages.h"
#include "hud/TextureFrameCycler.h"
#include "menus/UpgradeEffects.h"
#include "run/FlipCounter.h"
#include "run/SectionRecycler.h"
#include "run/VehicleController.h"
#include "scenes/CourseSections.h"
#include "scenes/Scenes.h"
#include "state/Names.h"
#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace game;
using testing_support::GameFixture;

class RunSceneTest : public GameFixture {
 protected:
  void SetUp() override {
    RegisterScenes(scenes_);
    errorsBefore_ = engine::CallbackErrorCount();
    ASSERT_TRUE(engineRef().LoadScene(RunScene));
    vehicle_ = FindScript<VehicleController>();
    recycler_ = FindScript<SectionRecycler>();
  }
  int NewErrors() const { return engine::CallbackErrorCount() - errorsBefore_; }

  int errorsBefore_ = 0;
  VehicleController* vehicle_ = nullptr;
  SectionRecycler* recycler_ = nullptr;
};

TEST_F(RunSceneTest, TheRunStartsFullyWiredOnTheFirstSection) {
  Step(1);
  EXPECT_EQ(NewErrors(), 0);
  EXPECT_FLOAT_EQ(UpgradeEffects::TopDriveSpeed, 7.5f);
  EXPECT_GT(FuelStages::FirstStageFuel, 1.1f);
  ASSERT_EQ(recycler_->sections.size(), 5u);
  for (size_t i = 0; i < recycler_->sections.size(); ++i) {
    EXPECT_EQ(recycler_->sections[i]->active(), i == 0) << "section " << i;
  }
  for (const char* drawn : {"Vehicle", "WheelA", "FirstStagePart", "TopSpeedPart", "GaugeFill",
                            "Backdrop", "Ground", "LiveScore"}) {
    EXPECT_TRUE(frame().Draws(drawn)) << drawn;
  }
}

TEST_F(RunSceneTest, TheVehicleLandsOnTheGroundAndDrivesOff) {
  Step(1);
  EXPECT_TRUE(vehicle_->airborne);  // it starts in the air, above the ground
  Step(90);
  EXPECT_FALSE(vehicle_->airborne);
  EXPECT_GT(VehicleController::DriveSpeed, 2.0f);
  EXPECT_GT(vehicle_->transform().position().x, 2.5f);
  // The probe sees the ground below, not the vehicle's own colliders.
  EXPECT_NEAR(vehicle_->groundNormal.y, 1.0f, 0.05f);
  EXPECT_LT(vehicle_->groundDistance, 0.5f);
}

// On the level start of the course a rock, as the course builds them, meets only the sensor
// at the front: it slows the vehicle, which drives on upright on both wheels. A wall met
// head-on reaches the sensor on the cab and ends the run's fuel.
TEST_F(RunSceneTest, ARockSlowsTheVehicleAndAWallCrashesIt) {
  engine::Scene scene(world(), RunScene);
  BuildRock(scene, nullptr, {4.0f, kCourseHeight, 0.05f});
  BuildWall(scene, nullptr, {9.0f, kCourseHeight, 0.05f});
  bool slowed = false;
  for (int frame = 0; frame < 600 && vehicle_->transform().position().x < 5.0f; ++frame) {
    const float before = VehicleController::DriveSpeed;
    Step();
    slowed = slowed || VehicleController::DriveSpeed < before * 0.5f;
  }
  ASSERT_GE(vehicle_->transform().position().x, 5.0f) << "the rock stopped the vehicle";
  EXPECT_TRUE(slowed);
  Step(30);
  const float tilt = vehicle_->transform().eulerAngles().z;
  EXPECT_LT(std::min(tilt, 360.0f - tilt), 20.0f) << "upright after the rock";
  EXPECT_FALSE(vehicle_->airborne);
  EXPECT_EQ(PlayCount("crash"), 0);
  EXPECT_TRUE(FuelStages::FuelLeft);
  Step(240);  // into the wall
  EXPECT_GE(PlayCount("crash"), 1);
  EXPECT_FALSE(FuelStages::FuelLeft);
  EXPECT_LT(vehicle_->transform().position().x, 9.0f);
}

// Dropped on its roof without fuel, the buggy comes to rest on its roll cage: nothing of the
// chassis or the cab sinks into the ground.
TEST_F(RunSceneTest, AnUpsideDownBuggyRestsOnItsRollCage) {
  Step(1);  // the run's start fills the tanks
  engine::Transform& body = vehicle_->transform();
  body.SetEulerAngles({0.0f, 0.0f, 180.0f});
  FuelStages::FirstStageFuel = FuelStages::SecondStageFuel = FuelStages::ThirdStageFuel = 0.0f;
  Step(240);
  ASSERT_NEAR(body.eulerAngles().z, 180.0f, 30.0f) << "it rolled back onto its wheels";
  const glm::vec2 at(body.position());
  const float turn = glm::radians(body.eulerAngles().z);
  auto world = [&](float x, float y) {
    return at + glm::vec2(x * std::cos(turn) - y * std::sin(turn),
                          x * std::sin(turn) + y * std::cos(turn));
  };
  // The chassis's corners, and the cab: the top of the cage and the driver's helmet.
  const glm::vec2 points[] = {world(-0.36f, -0.12f), world(0.36f, -0.12f),  world(-0.36f, 0.02f),
                              world(0.36f, 0.02f),   world(-0.087f, 0.13f), world(0.073f, 0.167f),
                              world(0.0f, 0.142f)};
  for (const glm::vec2& point : points) {
    EXPECT_GT(point.y, kCourseHeight - 0.02f) << point.x << ", " << point.y;
  }
}

// Every animated decoration steps strips of its own, starting at a moment of its own.
TEST_F(RunSceneTest, AnimatedDecorationsStepOnTheirOwn) {
  std::vector<TextureFrameCycler*> cyclers;
  std::set<engine::Material*> strips;
  size_t everyCycler = 0;
  for (const auto& object : world().objects()) {
    auto* cycler = object->GetComponent<TextureFrameCycler>().get();
    if (!cycler) continue;
    ++everyCycler;
    for (const auto& strip : cycler->materials) strips.insert(strip.get());
    if (object->active()) cyclers.push_back(cycler);  // on the first section
  }
  EXPECT_EQ(strips.size(), 4 * everyCycler) << "strips shared between decorations";
  ASSERT_GE(cyclers.size(), 3u);
  // The frame at which each cycler first steps: within the first second, at random.
  std::map<TextureFrameCycler*, int> firstStep;
  for (int frame = 0; frame < 70; ++frame) {
    Step();
    for (TextureFrameCycler* cycler : cyclers) {
      const float offset = cycler->materials[0]->GetTextureOffset(ScrollTextureName).x;
      if (offset != 0.0f && !firstStep.contains(cycler)) firstStep[cycler] = frame;
    }
  }
  std::set<int> moments;
  for (const auto& [cycler, frame] : firstStep) moments.insert(frame);
  EXPECT_EQ(firstStep.size(), cyclers.size());
  EXPECT_EQ(moments.size(), cyclers.size());
}

TEST_F(RunSceneTest, TheBotPilotPlaysNinetySecondsWithoutAnError) {
  BotPilot bot;
  int flips = 0;
  for (int frameNumber = 0; frameNumber < 5400; ++frameNumber) {
    bot.Act(world());
    const int before = FlipCounter::FlipCombo;
    Step(1);
    flips += std::max(0, FlipCounter::FlipCombo - before);
  }
  EXPECT_EQ(NewErrors(), 0);
  EXPECT_GT(vehicle_->transform().position().x, 200.0f);
  EXPECT_GE(flips, 3);
}

TEST(CourseSectionTest, EverySectionStartsAndEndsLevelAtTheSameHeight) {
  for (const uint32_t seed : {1u, 2u, 77u, 123456u}) {
    const auto plans = CourseSectionPlans(seed);
    ASSERT_EQ(plans.size(), 5u);
    for (size_t i = 0; i < plans.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " section " << i);
      const auto& points = plans[i].profile.points();
      EXPECT_EQ(points.front(), glm::vec2(0.0f));
      EXPECT_NEAR(points.back().y, 0.0f, 1e-4f);
      EXPECT_NEAR(points[points.size() - 2].y, 0.0f, 1e-4f);  // and level
      for (size_t k = 1; k < points.size(); ++k) EXPECT_GT(points[k].x, points[k - 1].x);
      for (const CourseItem& item : plans[i].items) {
        EXPECT_GT(item.x, 0.0f);
        EXPECT_LT(item.x, points.back().x);
      }
    }
  }
}

}  // namespace
