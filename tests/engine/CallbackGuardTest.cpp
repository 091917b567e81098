/*
 * Runs faulty or unusual objects through whole frames to see that the game goes on. A script that
 * fails in its Update is reported on stderr with type, callback and object name, and is still
 * called in the next frame.
 */
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineFixture;

// Uses a component its object lacks, as a script does when the scene data misses a part.
class NeedsABody : public Behaviour {
 public:
  std::string_view TypeName() const override { return "NeedsABody"; }
  void Update() override {
    ++updates;
    // The object has no Rigidbody, so this line fails on every call. The count above is raised
    // first and so includes the failed calls.
    gameObject().rigidbody()->SetVelocity({1.0f, 0.0f, 0.0f});
  }
  int updates = 0;
};

class CallbackGuardTest : public EngineFixture {};

TEST_F(CallbackGuardTest, AMissingComponentIsReportedAndTheGameGoesOn) {
  NeedsABody* script = nullptr;
  Build([&](Scene& scene) { script = &scene.Create("Lonely").AddComponent<NeedsABody>(); });
  testing::internal::CaptureStderr();
  Step(3);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("NeedsABody.Update on 'Lonely'"), std::string::npos) << errors;
  EXPECT_EQ(script->updates, 3);
}

TEST_F(CallbackGuardTest, ABodyOfTriggersAloneFalls) {
  GameObject* body = nullptr;
  Build([&](Scene& scene) {
    body = &scene.Create("Sensors");
    body->AddComponent<Rigidbody>();
    auto& trigger = body->AddComponent<BoxCollider>();
    trigger.isTrigger = true;
  });
  // Half a second, with no solid collider to hold the body up.
  Step(30);
  EXPECT_LT(body->transform().position().y, -0.5f);
}

}  // namespace
