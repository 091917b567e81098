#include <cmath>
#include <memory>
#include <ostream>
#include <random>
#include <vector>

#include "run/SectionRecycler.h"
#include "run/VehicleController.h"
#include "scenes/Scenes.h"
#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace game;
using testing_support::GameFixture;

// The stretch of level ground at the start of the course where the vehicle, on the ground
// and speeding up without input, is measured.
constexpr float kLevelFrom = 3.0f;
constexpr float kLevelTo = 7.0f;
// How much the picture's motion may change from one frame to the next.
constexpr float kMostChange = 0.05f;

// A frame clock that wanders within 20 % of 1/60 s, as a real display's does, the same way
// in every run.
class JitteredBackend : public engine::HeadlessBackend {
 public:
  double FrameSeconds() override {
    const double unit = static_cast<double>(random_() - random_.min()) /
                        static_cast<double>(random_.max() - random_.min());
    return (1.0 + 0.4 * (unit - 0.5)) / 60.0;
  }

 private:
  std::minstd_rand random_{17};
};

struct FrameClock {
  const char* name;
  double frameSeconds;  // 0: the jittered clock of the backend
};

void PrintTo(const FrameClock& clock, std::ostream* out) {
  *out << clock.name;
}

class SmoothMotionTest : public GameFixture, public ::testing::WithParamInterface<FrameClock> {
 protected:
  void SetUp() override {
    RegisterScenes(scenes_);
    engine_.reset();
    engine::Engine::Options options;
    options.fixedFrameSeconds = GetParam().frameSeconds;
    options.dataDir = dataDir_;
    engine::Backend& clock =
        GetParam().frameSeconds > 0.0 ? static_cast<engine::Backend&>(backend_) : jittered_;
    engine_ = std::make_unique<engine::Engine>(clock, scenes_, options);
    ASSERT_TRUE(engineRef().LoadScene(RunScene));
    for (const auto& object : world().objects()) {
      if (!vehicle_) vehicle_ = object->GetComponent<VehicleController>();
      if (!recycler_) recycler_ = object->GetComponent<SectionRecycler>();
    }
  }
  void TearDown() override { engine_.reset(); }  // before the jittered clock goes

  float VehicleX() const { return vehicle_->transform().position().x; }
  bool OnLevelGround() const {
    const float tilt = std::remainder(vehicle_->transform().eulerAngles().z, 360.0f);
    return !vehicle_->airborne && std::abs(tilt) < 1.0f;
  }
  // Where a point of the first section's ground is on the screen, along x.
  float ScreenXOfGroundPoint() const {
    const engine::Transform* ground = recycler_->sections[0]->transform().Find("Ground");
    const glm::vec3 point = ground->TransformPoint({5.0f, 0.0f, 0.0f});
    return engine::Camera::main()->WorldToScreenPoint(point).x;
  }

  JitteredBackend jittered_;
  VehicleController* vehicle_ = nullptr;
  SectionRecycler* recycler_ = nullptr;
};

// Per second of frame time, so that frames of different lengths compare.
TEST_P(SmoothMotionTest, TheCourseGlidesByEvenlyWhileTheVehicleDrivesOnLevelGround) {
  for (int frame = 0; frame < 1000 && VehicleX() < kLevelFrom; ++frame) Step();
  ASSERT_GE(VehicleX(), kLevelFrom);

  std::vector<float> pixelsPerSecond;
  float screenX = ScreenXOfGroundPoint();
  for (int frame = 0; frame < 1000 && VehicleX() < kLevelTo; ++frame) {
    Step();
    ASSERT_TRUE(OnLevelGround()) << "at x " << VehicleX();
    const float nowX = ScreenXOfGroundPoint();
    pixelsPerSecond.push_back((nowX - screenX) / engine::Time::deltaTime());
    screenX = nowX;
  }
  ASSERT_GE(pixelsPerSecond.size(), 30u);
  for (size_t i = 1; i < pixelsPerSecond.size(); ++i) {
    ASSERT_LT(pixelsPerSecond[i], 0.0f) << "frame " << i;  // the course goes by to the left
    EXPECT_NEAR(pixelsPerSecond[i] / pixelsPerSecond[i - 1], 1.0f, kMostChange)
        << "frame " << i << ": " << pixelsPerSecond[i - 1] << " then " << pixelsPerSecond[i];
  }
}

INSTANTIATE_TEST_SUITE_P(FrameClocks, SmoothMotionTest,
                         ::testing::Values(FrameClock{"At60", 1.0 / 60.0},
                                           FrameClock{"At120", 1.0 / 120.0},
                                           FrameClock{"At144", 1.0 / 144.0},
                                           FrameClock{"Jittered", 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
