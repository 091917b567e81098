#include <cmath>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineFixture;

constexpr float kSpeed = 3.0f;                  // units a second along x
constexpr float kStepTravel = kSpeed * 0.02f;   // what one physics step moves
constexpr float kFrameTravel = kSpeed / 60.0f;  // what one frame of 1/60 s shows
constexpr float kSpin = 2.0f;                   // radians a second about z

// Reads its object's pose and writes it straight back every frame, as a script that keeps
// its body in the plane does (the position with z set to 0, the Euler angles as read).
class WriteBack : public Behaviour {
 public:
  std::string_view TypeName() const override { return "WriteBack"; }
  void Update() override {
    glm::vec3 position = transform().position();
    position.z = 0.0f;
    transform().SetPosition(position);
    transform().SetEulerAngles(transform().eulerAngles());
  }
};

// Records the x its object shows in its contact callbacks and at the end of each frame.
class PoseLog : public Behaviour {
 public:
  std::string_view TypeName() const override { return "PoseLog"; }
  void OnCollisionStay(const Collision&) override { inStep.push_back(transform().position().x); }
  void LateUpdate() override { inFrame.push_back(transform().position().x); }
  std::vector<float> inStep, inFrame;
};

class InterpolationTest : public EngineFixture {
 protected:
  // A body without gravity gliding along x and turning, starting at x = 0.
  GameObject& Glider(Scene& scene, const char* name, float y) {
    auto& glider = scene.Create(name);
    glider.transform().SetPosition({0.0f, y, 0.0f});
    auto& body = glider.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.angularDrag = 0.0f;
    body.SetVelocity({kSpeed, 0.0f, 0.0f});
    body.SetAngularVelocity(kSpin);
    glider.AddComponent<CircleCollider>().radius = 0.1f;
    return glider;
  }
  GameObject& BuildGlider() {
    GameObject* glider = nullptr;
    Build([&](Scene& scene) { glider = &Glider(scene, "Glider", 0.0f); });
    return *glider;
  }
  static float X(const GameObject& object) { return object.transform().position().x; }
  static float Angle(const GameObject& object) { return object.transform().eulerAngles().z; }
  // The own pose of a glider is a whole number of steps from its start.
  static bool OnStepGrid(float x) { return std::abs(std::remainder(x, kStepTravel)) < 1e-4f; }
};

TEST_F(InterpolationTest, TheDrawnPoseMovesEvenlyEveryFrame) {
  GameObject& glider = BuildGlider();
  Step(3);
  for (int frame = 0; frame < 30; ++frame) {
    const float x = X(glider);
    const float angle = Angle(glider);
    Step();
    EXPECT_NEAR(X(glider) - x, kFrameTravel, 1e-4f) << "frame " << frame;
    EXPECT_NEAR(std::remainder(Angle(glider) - angle, 360.0f), glm::degrees(kSpin) / 60.0f, 1e-2f)
        << "frame " << frame;
  }
}

TEST_F(InterpolationTest, APoseReadAndWrittenBackDoesNotMoveTheBody) {
  GameObject* rewritten = nullptr;
  GameObject* untouched = nullptr;
  Build([&](Scene& scene) {
    rewritten = &Glider(scene, "Rewritten", 0.0f);
    rewritten->AddComponent<WriteBack>();
    untouched = &Glider(scene, "Untouched", 5.0f);
  });
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    ASSERT_NEAR(X(*rewritten), X(*untouched), 1e-4f) << "frame " << frame;
    ASSERT_NEAR(std::remainder(Angle(*rewritten) - Angle(*untouched), 360.0f), 0.0f, 1e-2f);
  }
  EXPECT_NEAR(rewritten->rigidbody()->velocity().x, kSpeed, 1e-5f);
}

// Every phase of the step clock against the frames of 1/60 s is met once.
TEST_F(InterpolationTest, ATeleportMovesTheBodyAtOnceWithoutASmear) {
  GameObject& glider = BuildGlider();
  Step(10);
  for (int phase = 0; phase < 6; ++phase) {
    const float target = 10.0f * static_cast<float>(phase + 1);
    glider.transform().SetPosition({target, 2.0f, 0.0f});
    Step();
    // The body's own pose at the new place, at most one step on: nothing in between.
    EXPECT_GE(X(glider), target - 1e-4f) << "phase " << phase;
    EXPECT_LE(X(glider), target + kStepTravel + 1e-4f) << "phase " << phase;
    EXPECT_TRUE(OnStepGrid(X(glider) - target)) << "phase " << phase;
    EXPECT_FLOAT_EQ(glider.transform().position().y, 2.0f);
  }
  const float landed = X(glider);
  Step(30);  // it goes on from the new place at its kept speed
  EXPECT_NEAR(X(glider) - landed, 30 * kFrameTravel, kStepTravel + 1e-4f);
}

TEST_F(InterpolationTest, CallbacksOfAStepSeeTheBodysOwnPose) {
  PoseLog* log = nullptr;
  Build([&](Scene& scene) {
    scene.Create("Floor").AddComponent<BoxCollider>().size = {100.0f, 1.0f, 1.0f};
    auto& puck = scene.Create("Puck");
    puck.transform().SetPosition({0.0f, 0.6f, 0.0f});
    auto& body = puck.AddComponent<Rigidbody>();
    body.SetVelocity({kSpeed, 0.0f, 0.0f});
    body.angularDrag = 0.0f;
    auto& collider = puck.AddComponent<BoxCollider>();
    collider.size = {0.2f, 0.2f, 1.0f};
    collider.friction = 0.0f;
    puck.AddComponent<WriteBack>();
    log = &puck.AddComponent<PoseLog>();
  });
  Step(60);
  ASSERT_GT(log->inStep.size(), 40u);
  for (size_t i = 1; i < log->inStep.size(); ++i) {
    EXPECT_NEAR(log->inStep[i] - log->inStep[i - 1], kStepTravel, 1e-4f) << "step " << i;
  }
  // Between the callbacks the picture still moves evenly, behind the latest step.
  for (size_t i = 30; i < log->inFrame.size(); ++i) {
    EXPECT_NEAR(log->inFrame[i] - log->inFrame[i - 1], kFrameTravel, 1e-4f) << "frame " << i;
  }
  EXPECT_LE(log->inFrame.back(), log->inStep.back());
}

TEST_F(InterpolationTest, ATimeScaleOfZeroFreezesTheDrawnPose) {
  GameObject& glider = BuildGlider();
  glider.AddComponent<WriteBack>();
  Step(31);
  Time::SetTimeScale(0.0f);
  const glm::vec3 position = glider.transform().position();
  const float angle = Angle(glider);
  for (int frame = 0; frame < 20; ++frame) {
    Step();
    EXPECT_EQ(glider.transform().position(), position) << "frame " << frame;
    EXPECT_EQ(Angle(glider), angle) << "frame " << frame;
  }
  Time::SetTimeScale(1.0f);
  Step();  // it goes on where it stopped, without a jump
  EXPECT_NEAR(X(glider) - position.x, kFrameTravel, 1e-4f);
}

// Such a body has no earlier step of its own to come from: it shows where it is.
TEST_F(InterpolationTest, ABodyCreatedOrSwitchedOnShowsItsOwnPose) {
  GameObject* glider = nullptr;
  GameObject* twin = nullptr;
  Build([&](Scene& scene) {
    glider = &Glider(scene, "Glider", 0.0f);
    twin = &Glider(scene, "Twin", 5.0f);
  });
  Step(2);  // the bodies are made at the first step, in the second frame
  EXPECT_NEAR(X(*glider), kStepTravel, 1e-5f);
  Step(2);
  ASSERT_FALSE(OnStepGrid(X(*twin)));  // a frame in which a running body shows a blend
  glider->SetActive(false);
  Step(3);
  glider->SetActive(true);
  Step();
  EXPECT_FALSE(OnStepGrid(X(*twin)));
  EXPECT_TRUE(OnStepGrid(X(*glider))) << X(*glider);
}

}  // namespace
