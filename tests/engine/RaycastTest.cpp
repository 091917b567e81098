/*
 * Casts rays into a small fixed scene and checks what they hit, how far away and with which
 * normal. The setup builds the scene before each test: a ground line, a box on the ignored layer,
 * a box at another depth, and a button under an orthographic camera. Three tests send rays
 * straight down; the last turns world points into screen pixels and back into rays, as a touch
 * would.
 */
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineFixture;

class RaycastTest : public EngineFixture {
 protected:
  void SetUp() override {
    Build([&](Scene& scene) {
      auto& ground = scene.Create("Ground");
      // The ground spans x -10 to 10 at height 0, so a downward ray at x 20 passes beside it.
      ground.AddComponent<ChainCollider>().chains = {{{{10.0f, 0.0f}, {-10.0f, 0.0f}}}};
      auto& ignored = scene.Create("IgnoredBox");
      ignored.SetLayer(Layers::IgnoreRaycast);
      ignored.transform().SetPosition({3.0f, 1.0f, 0.0f});
      ignored.AddComponent<BoxCollider>();
      auto& far = scene.Create("FarBox");  // at another depth: the plane ray at z 0 misses it
      far.transform().SetPosition({-3.0f, 1.0f, 50.0f});
      far.AddComponent<BoxCollider>();
      auto& hudCamera = scene.Create("HudCamera");
      hudCamera.transform().SetPosition({100.0f, 100.0f, 40.0f});
      camera_ = &hudCamera.AddComponent<Camera>();
      camera_->orthographicSize = 3.6f;
      button_ = &scene.Create("Button", &hudCamera);
      button_->SetLayer(Layers::UI);
      // Relative to the camera, so the button stands at (102, 99, 50) in the world, 10 units in
      // front of it.
      button_->transform().SetLocalPosition({2.0f, -1.0f, 10.0f});
      button_->AddComponent<BoxCollider>().size = {1.0f, 0.5f, 1.0f};
    });
  }
  // The hit starts out cleared, and its collider is null after a miss, so a caller that follows
  // the collider must expect a hit.
  RaycastHit Down(glm::vec3 from, bool* result = nullptr) {
    RaycastHit hit;
    const bool any = Physics::Raycast({from, {0.0f, -1.0f, 0.0f}}, hit);
    if (result) *result = any;
    return hit;
  }
  // Screen pixels of a world point seen through the HUD camera.
  glm::vec3 OnScreen(glm::vec3 world) const { return camera_->WorldToScreenPoint(world); }

  Camera* camera_ = nullptr;
  GameObject* button_ = nullptr;
};

TEST_F(RaycastTest, ADownwardRayMeetsTheGroundWithItsNormalAndDistance) {
  bool any = false;
  const RaycastHit hit = Down({0.0f, 2.5f, 0.0f}, &any);
  ASSERT_TRUE(any);
  EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
}

TEST_F(RaycastTest, AMissLeavesTheClearedRecordCleared) {
  // Starts as the opposite of the expected answer, so a result that was never written would fail
  // the test.
  bool any = true;
  const RaycastHit hit = Down({20.0f, 2.0f, 0.0f}, &any);
  EXPECT_FALSE(any);
  EXPECT_EQ(hit.collider, nullptr);
  EXPECT_EQ(hit.normal, glm::vec3(0.0f));
  EXPECT_EQ(hit.distance, 0.0f);
}

TEST_F(RaycastTest, RaysPassTheIgnoreRaycastLayerAndCollidersAtOtherDepths) {
  EXPECT_EQ(Down({3.0f, 3.0f, 0.0f}).collider->gameObject().name(), "Ground");
  EXPECT_EQ(Down({-3.0f, 3.0f, 0.0f}).collider->gameObject().name(), "Ground");
  EXPECT_EQ(Down({-3.0f, 3.0f, 50.0f}).collider->gameObject().name(), "FarBox");
}

TEST_F(RaycastTest, ATouchPicksAButtonThroughAnOrthographicCamera) {
  // The button is 1 by 0.5 units, so it reaches 0.5 sideways and 0.25 up from its centre. The
  // offset (0.4, 0.2) is inside and 0.6 sideways is outside.
  const glm::vec3 onButton = OnScreen(button_->transform().position() + glm::vec3(0.4f, 0.2f, 0));
  const glm::vec3 beside = OnScreen(button_->transform().position() + glm::vec3(0.6f, 0.0f, 0));
  struct Case {
    glm::vec3 screen;
    // A ray of length 20 reaches the button, while one of length 5 ends before it.
    float distance;
    bool hits;
  } cases[] = {{onButton, 20.0f, true}, {beside, 20.0f, false}, {onButton, 5.0f, false}};
  for (const Case& c : cases) {
    RaycastHit hit;
    Physics::Raycast(camera_->ScreenPointToRay(c.screen), hit, c.distance);
    EXPECT_EQ(hit.collider == button_->collider(), c.hits);
  }
}

}  // namespace
