#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineFixture;

// Records the game time of each call of its scheduled methods.
class Timed : public Behaviour {
 public:
  Timed() {
    RegisterMethod("Once", [this] { once.push_back(Time::time()); });
    RegisterMethod("Repeat", [this] {
      repeats.push_back(Time::time());
      if (callLog) callLog->push_back(Time::time());
    });
  }
  std::string_view TypeName() const override { return "Timed"; }
  void Start() override {
    Invoke("Once", 0.5f);
    InvokeRepeating("Repeat", 0.0f, 0.25f);
    Invoke("NoSuchMethod", 0.0f);
    StartCoroutine(Wait());
  }
  void Update() override { updatesBeforeRepeat += repeats.empty(); }
  Coroutine Wait() {
    resumed.push_back(Time::time());
    co_await WaitForSeconds{2.0f};
    resumed.push_back(Time::time());
    co_await WaitForSeconds{0.0f};
    resumed.push_back(Time::time());
  }
  std::vector<double> once, repeats, resumed;
  int updatesBeforeRepeat = 0;
  // Kept outside the object, so that calls after it is destroyed still show.
  std::vector<double>* callLog = nullptr;
};

class SchedulerTest : public EngineFixture {
 protected:
  Timed& BuildTimed() {
    Timed* timed = nullptr;
    Build([&](Scene& scene) { timed = &scene.Create("Timed").AddComponent<Timed>(); });
    return *timed;
  }
};

TEST_F(SchedulerTest, InvokesRunOnGameTimeAndRepeatsKeepTheirPeriod) {
  Timed& timed = BuildTimed();
  testing::internal::CaptureStderr();
  Step(60);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("NoSuchMethod"), std::string::npos);  // reported, no crash
  ASSERT_EQ(timed.once.size(), 1u);
  EXPECT_NEAR(timed.once[0] - timed.repeats[0], 0.5, 1.0 / 60 + 1e-9);
  // Due after 0 s: runs in the first frame, after that frame's Update.
  EXPECT_EQ(timed.updatesBeforeRepeat, 1);
  ASSERT_EQ(timed.repeats.size(), 4u);  // at 0, 0.25, 0.5, 0.75 of the first second
  for (size_t i = 1; i < timed.repeats.size(); ++i) {
    // Measured from the first call, not the previous one, so small delays that add up would show:
    // the call at 0.75 s may still be only one frame off.
    EXPECT_NEAR(timed.repeats[i] - timed.repeats[0], 0.25 * i, 1.0 / 60 + 1e-9);
  }
}

TEST_F(SchedulerTest, ACoroutineWaitsItsSecondsAndEndsWithItsObject) {
  Timed& timed = BuildTimed();
  StepSeconds(1.0f);
  EXPECT_EQ(timed.resumed.size(), 1u);
  // Brings the total to 2.05 s, just past the 2 s wait.
  StepSeconds(1.05f);
  ASSERT_GE(timed.resumed.size(), 2u);
  EXPECT_NEAR(timed.resumed[1] - timed.resumed[0], 2.0, 1.0 / 60 + 1e-9);
  Step(2);
  EXPECT_EQ(timed.resumed.size(), 3u);

  // Builds a new scene, so the first object must not be used from here on.
  Timed& other = BuildTimed();
  Step();
  other.gameObject().SetActive(false);
  StepSeconds(3.0f);
  EXPECT_EQ(other.resumed.size(), 1u);  // switched off: the coroutine ended
}

TEST_F(SchedulerTest, RepeatingInvokesStopWithTheirObjectButNotWhenItIsSwitchedOff) {
  std::vector<double> calls;
  Timed& timed = BuildTimed();
  timed.callLog = &calls;
  Step();
  timed.gameObject().SetActive(false);
  StepSeconds(1.0f);
  EXPECT_GE(calls.size(), 4u);
  const size_t callsBeforeLoad = calls.size();
  Build([](Scene&) {});  // a new scene destroys the object
  StepSeconds(1.0f);
  EXPECT_EQ(calls.size(), callsBeforeLoad);  // and nothing calls into it any more
}

}  // namespace
