/*
 * Runs small scenes frame by frame and checks a backdrop that scrolls its picture's texture and
 * keeps pace with another object along x. BuildBackdrop makes a new scene and points the fixture's
 * fields at its objects, so it has to run before Offset or a check reads them. The tests then step
 * a number of frames and compare the scroll value with the texture offset on the picture's
 * material.
 */
#include "run/ScrollingBackdrop.h"

#include "state/Names.h"
#include "tests/support/FrameLengthFixture.h"

namespace {

using game::ScrollingBackdrop;

class ScrollingBackdropTest : public testing_support::FrameLengthFixture {
 protected:
  // A followed body drifting at a steady speed and a backdrop above it, its picture on a
  // material shared with another renderer.
  void BuildBackdrop(float speedX) {
    Build([&](engine::Scene& scene) {
      followed_ = &scene.Create("Followed");
      followed_->transform().SetPosition({2.0f, 0.0f, 0.0f});
      auto& body = followed_->AddComponent<engine::Rigidbody>();
      body.useGravity = false;
      body.SetVelocity({speedX, 0.0f, 0.0f});
      followed_->AddComponent<engine::CircleCollider>().radius = 0.1f;

      auto shared = std::make_shared<engine::Material>();
      holder_ = &scene.Create("BackdropHolder");
      holder_->transform().SetPosition({0.0f, 3.0f, 10.0f});
      auto& picture = scene.Create("Picture", holder_);
      picture.AddComponent<engine::Renderer>().SetSharedMaterial(shared);
      other_ = &scene.Create("Other").AddComponent<engine::Renderer>();
      other_->SetSharedMaterial(shared);

      backdrop_ = &holder_->AddComponent<ScrollingBackdrop>();
      backdrop_->followed = followed_;
      backdrop_->backdrop = &picture;
      backdrop_->scroll = 5.0f;  // left over: start clears it
    });
  }

  glm::vec2 Offset() {
    return backdrop_->backdrop->renderer()->material().GetTextureOffset(game::ScrollTextureName);
  }

  engine::GameObject* followed_ = nullptr;
  engine::GameObject* holder_ = nullptr;
  engine::Renderer* other_ = nullptr;
  ScrollingBackdrop* backdrop_ = nullptr;
};

TEST_F(ScrollingBackdropTest, ThePictureDriftsWithTheFollowedSpeedOncePerFrame) {
  struct Case {
    const char* name;
    float speedX;
    float scrollAfterOneSecond;
  };
  // One frame adds the speed times 0.0001: 7.5 gives 0.00075 a frame, so 60 frames give 0.045, and
  // -3 gives -0.018.
  const Case cases[] = {
      {"at 7.5 units a second it scrolls 0.045 a second", 7.5f, 0.045f},
      {"at rest it stays where it is", 0.0f, 0.0f},
      {"moving backwards scrolls it back", -3.0f, -0.018f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildBackdrop(c.speedX);
    Step(60);
    EXPECT_NEAR(backdrop_->scroll, c.scrollAfterOneSecond, 1e-5f);
    EXPECT_NEAR(Offset().x, backdrop_->scroll, 1e-7f);
    EXPECT_EQ(Offset().y, 0.0f);
  }
}

// The drift is a step per frame, so at half the frame rate the picture drifts half as fast.
TEST_F(ScrollingBackdropTest, TheDriftIsNotScaledByTheFrameTime) {
  RestartWithFrameSeconds(1.0 / 30.0);
  BuildBackdrop(7.5f);
  // 30 frames of 0.00075 give 0.0225 in the same second that gave 0.045 at 60 frames.
  Step(30);
  EXPECT_NEAR(backdrop_->scroll, 0.0225f, 1e-5f);
}

TEST_F(ScrollingBackdropTest, TheBackdropKeepsLevelWithTheFollowedObjectAlongXOnly) {
  BuildBackdrop(4.0f);
  Step(45);
  // The followed body starts at x = 2 and covers about 3 units in 45 frames, so x above 4 shows
  // that the holder really moved, while y and z keep their built values.
  const glm::vec3 at = holder_->transform().position();
  EXPECT_FLOAT_EQ(at.x, followed_->transform().position().x);
  EXPECT_GT(at.x, 4.0f);
  EXPECT_EQ(at.y, 3.0f);
  EXPECT_EQ(at.z, 10.0f);
}

TEST_F(ScrollingBackdropTest, ScrollingMovesOnlyTheBackdropsOwnPicture) {
  BuildBackdrop(7.5f);
  Step(10);
  EXPECT_GT(Offset().x, 0.0f);
  // Offset reads through material() and this line through sharedMaterial(). Writing the scroll to
  // the shared material would move the other renderer's picture too.
  EXPECT_EQ(other_->sharedMaterial()->GetTextureOffset(game::ScrollTextureName), glm::vec2(0.0f));
}

}  // namespace
