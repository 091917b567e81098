// SPDX-License-Identifier: MIT
// The ground's texture carries on across the joins of the course's sections: drawn for real
// (offscreen) at every join of a long run, the columns either side of a join differ no more
// than neighbouring columns inside a section do.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/BotPilot.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "hud/FuelStages.h"
#include "menus/UpgradeEffects.h"
#include "run/SectionRecycler.h"
#include "run/VehicleController.h"
#include "scenes/CourseSections.h"
#include "scenes/Scenes.h"
#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::sdl::OffscreenRenderer;

// How far ahead of the vehicle a join is when it is drawn: well inside the view, clear of the
// vehicle and its dust. The vehicle is on the ground then, so that every join is seen at the
// same size; one it passes in the air is left out.
constexpr float kJoinAhead = 2.0f;
constexpr float kJoinStillAhead = 0.5f;
// The rows compared: from just above the surface (the grass) down into the earth.
constexpr float kAboveSurface = 0.05f;
constexpr float kBelowSurface = 1.0f;

class GroundSeamTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    game::RegisterScenes(scenes_);
    ASSERT_TRUE(engineRef().LoadScene(game::RunScene));
    recycler_ = FindScript<game::SectionRecycler>();
    vehicle_ = FindObject("Vehicle");
    controller_ = FindScript<game::VehicleController>();
  }

  // The pixel row of a world height at the join, seen by the main camera.
  static int Row(float x, float y) {
    const glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint({x, y, 0.0f});
    return engine::Screen::height - 1 - static_cast<int>(screen.y);
  }
  static int Column(float x) {
    return static_cast<int>(engine::Camera::main()->WorldToScreenPoint({x, 0.0f, 0.0f}).x);
  }

  // Mean difference of colour between two columns over the rows of the ground.
  static float ColumnDifference(const OffscreenRenderer& picture, int a, int b, int top,
                                int bottom) {
    float sum = 0.0f;
    for (int row = top; row <= bottom; ++row) {
      const auto p = picture.PixelAt(a, row), q = picture.PixelAt(b, row);
      sum += static_cast<float>(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b));
    }
    return sum / static_cast<float>(bottom - top + 1);
  }

  // Compares the columns either side of the join with the same pairs all across the ground
  // of the picture: a seam stands out from nearly all of them.
  void ExpectNoSeamAt(float joinX) {
    OffscreenRenderer picture({GAME_ASSET_DIR, {}});
    picture.Draw(frame());
    const int top = Row(joinX, game::kCourseHeight + kAboveSurface);
    const int bottom =
        std::min(engine::Screen::height - 1, Row(joinX, game::kCourseHeight - kBelowSurface));
    const int join = Column(joinX);
    ASSERT_GT(join, 20);
    ASSERT_LT(join, engine::Screen::width - 20);
    std::vector<float> inside;
    for (int column = 2; column + 2 < engine::Screen::width; column += 3) {
      if (std::abs(column - join) > 6) {
        inside.push_back(ColumnDifference(picture, column - 1, column + 1, top, bottom));
      }
    }
    std::sort(inside.begin(), inside.end());
    const float usual = inside[inside.size() * 9 / 10];
    EXPECT_LE(ColumnDifference(picture, join - 1, join + 1, top, bottom), usual)
        << "a seam at the join at x = " << joinX;
  }

  game::SectionRecycler* recycler_ = nullptr;
  engine::GameObject* vehicle_ = nullptr;
  game::VehicleController* controller_ = nullptr;
};

TEST_F(GroundSeamTest, NoJoinOfALongRunShowsASeam) {
  game::BotPilot bot;
  std::vector<float> joins;  // ahead of the vehicle, not yet drawn
  int drawn = 0;
  bool wasPlaced = false;
  for (int frameNumber = 0; frameNumber < 60 * 240 && vehicle_->active(); ++frameNumber) {
    // The tank is kept full, so that the run goes on past many joins.
    game::FuelStages::FirstStageFuel = game::UpgradeEffects::FirstStageCapacity;
    bot.Act(world());
    Step();
    if (recycler_->placed && !wasPlaced) {
      joins.push_back(recycler_->sections[static_cast<size_t>(recycler_->currentSection)]
                          ->transform()
                          .position()
                          .x);
    }
    wasPlaced = recycler_->placed;
    const float x = vehicle_->transform().position().x;
    if (!joins.empty() && x > joins.front() - kJoinStillAhead) joins.erase(joins.begin());
    if (!joins.empty() && x >= joins.front() - kJoinAhead && !controller_->airborne) {
      SCOPED_TRACE(drawn);
      ExpectNoSeamAt(joins.front());
      joins.erase(joins.begin());
      ++drawn;
    }
  }
  EXPECT_GE(drawn, 5);
}

}  // namespace
