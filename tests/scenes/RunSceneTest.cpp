#include <cmath>

#include "app/BotPilot.h"
#include "engine/core/CallbackGuard.h"
#include "hud/FuelStages.h"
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
    vehicle_ = Find<VehicleController>();
    recycler_ = Find<SectionRecycler>();
  }
  template <class T>
  T* Find() {
    for (const auto& object : world().objects()) {
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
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

// On the level start of the course, a low rock meets only the sensor at the front and slows
// the vehicle; a wall met head-on reaches the sensor on the cab and ends the run's fuel.
TEST_F(RunSceneTest, ALowObstacleSlowsTheVehicleAndATallOneCrashesIt) {
  auto obstacle = [&](const char* name, float x) -> engine::GameObject& {
    engine::GameObject& object = world().Create(name);
    object.SetTag(ObstacleTag);
    object.transform().SetPosition({x, 0.0f, 0.0f});
    return object;
  };
  // Shaped as the course's rocks and walls are.
  obstacle("TestRock", 4.0f).AddComponent<engine::PolygonCollider>().polygons = {
      {{-0.22f, -0.02f}, {0.22f, -0.02f}, {0.12f, 0.07f}, {0.0f, 0.09f}, {-0.12f, 0.07f}}};
  auto& wall = obstacle("TestWall", 7.5f).AddComponent<engine::BoxCollider>();
  wall.size = {0.3f, 0.68f, 1.0f};
  wall.center = {0.0f, 0.34f, 0.0f};
  bool slowed = false;
  while (vehicle_->transform().position().x < 5.0f) {
    const float before = VehicleController::DriveSpeed;
    Step();
    slowed = slowed || VehicleController::DriveSpeed < before * 0.5f;
  }
  EXPECT_TRUE(slowed);
  EXPECT_EQ(PlayCount("crash"), 0);
  EXPECT_TRUE(FuelStages::FuelLeft);
  Step(240);  // into the wall
  EXPECT_GE(PlayCount("crash"), 1);
  EXPECT_FALSE(FuelStages::FuelLeft);
  EXPECT_LT(vehicle_->transform().position().x, 7.5f);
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
  const auto plans = CourseSectionPlans();
  ASSERT_GE(plans.size(), 5u);
  for (size_t i = 0; i < plans.size(); ++i) {
    SCOPED_TRACE(i);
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

}  // namespace
