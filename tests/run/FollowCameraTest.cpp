/*
 * Places a camera rig on a target and checks that the rig takes the target's position and that the
 * view size follows its height. BuildRig makes the target, rig and camera anew and joins them, and
 * a step then lets the follow script act. The target either stands still or falls under physics,
 * which shows whether the rig keeps up within the same frame.
 */
#include "run/FollowCamera.h"

#include "tests/support/GameFixture.h"

namespace {

using game::FollowCamera;

class FollowCameraTest : public testing_support::GameFixture {
 protected:
  // A rig following a target, with the camera one unit behind the rig.
  void BuildRig(glm::vec3 targetAt, bool targetFalls = false) {
    Build([&](engine::Scene& scene) {
      target_ = &scene.Create("Target");
      target_->transform().SetPosition(targetAt);
      if (targetFalls) {
        target_->AddComponent<engine::Rigidbody>();
        target_->AddComponent<engine::CircleCollider>().radius = 0.1f;
      }
      auto& rig = scene.Create("Rig");
      auto& cameraObject = scene.Create("Camera", &rig);
      cameraObject.transform().SetLocalPosition({0.0f, 0.0f, -1.0f});
      camera_ = &cameraObject.AddComponent<engine::Camera>();
      follow_ = &rig.AddComponent<FollowCamera>();
      follow_->target = &target_->transform();
      follow_->cameraObject = &cameraObject;
    });
  }

  engine::GameObject* target_ = nullptr;
  engine::Camera* camera_ = nullptr;
  FollowCamera* follow_ = nullptr;
};

TEST_F(FollowCameraTest, TheViewWidensWithTheTargetsHeight) {
  struct Case {
    float y;
    float size;
  };
  // The size is 1.3 + 0.4 * y: a height of 5 gives 3.3, -3.25 gives exactly zero and -4 gives
  // -0.3, with no lower limit.
  const Case cases[] = {
      {0.0f, 1.3f}, {5.0f, 3.3f}, {1.0f, 1.7f}, {-2.0f, 0.5f}, {-3.25f, 0.0f}, {-4.0f, -0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    BuildRig({4.0f, c.y, 0.5f});
    Step(1);
    EXPECT_NEAR(camera_->orthographicSize, c.size, 1e-5f);
    const glm::vec3 rig = follow_->transform().position();
    EXPECT_EQ(rig, glm::vec3(4.0f, c.y, 0.5f));
  }
}

// Further down the size is zero or negative: the camera then shows nothing, and nothing fails.
TEST_F(FollowCameraTest, AViewOfNoSizeDrawsNothing) {
  BuildRig({0.0f, -4.0f, 0.0f});
  Step(2);
  ASSERT_LT(camera_->orthographicSize, 0.0f);
  // Passes are matched by camera name, so no other camera in the scene may share it.
  for (const auto& pass : frame().passes) EXPECT_NE(pass.cameraName, camera_->gameObject().name());
}

TEST_F(FollowCameraTest, TheRigSitsOnAMovingTargetInTheFrameItMoved) {
  BuildRig({0.0f, 10.0f, 0.0f}, true);
  Step(30);
  const glm::vec3 at = target_->transform().position();
  // Makes sure that the target really fell, or the exact match below would prove nothing about
  // lag.
  ASSERT_LT(at.y, 9.0f);
  EXPECT_EQ(follow_->transform().position(), at);
  EXPECT_NEAR(camera_->orthographicSize, 1.3f + 0.4f * at.y, 1e-5f);
}

}  // namespace
