#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputFeed.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineFixture;

// Shared by all Recorders, so one list shows the order across callbacks. SetUp empties it, since
// it outlives each test.
std::vector<std::string> calls;

// Records the order of its callbacks and the frame time each one sees.
class Recorder : public Behaviour {
 public:
  std::string_view TypeName() const override { return "Recorder"; }
  void Awake() override { calls.push_back("Awake"); }
  void Start() override { calls.push_back("Start"); }
  void Update() override {
    calls.push_back("Update");
    updateDelta = Time::deltaTime();
    ++updates;
  }
  void LateUpdate() override { calls.push_back("LateUpdate"); }
  void OnCollisionEnter(const Collision&) override { calls.push_back("Enter"); }
  void OnCollisionStay(const Collision&) override {
    calls.push_back("Stay");
    stayDelta = Time::deltaTime();
  }
  float updateDelta = 0.0f;
  float stayDelta = 0.0f;
  int updates = 0;
};

class FrameLoopTest : public EngineFixture {
 protected:
  void SetUp() override { calls.clear(); }

  // A box resting on a static floor, with a Recorder on the box.
  Recorder& BuildBoxOnFloor() {
    Recorder* recorder = nullptr;
    Build([&](Scene& scene) {
      auto& floor = scene.Create("Floor");
      floor.AddComponent<BoxCollider>().size = {20.0f, 1.0f, 1.0f};
      auto& box = scene.Create("Box");
      // The floor's top is at 0.5 and half the box is 0.25, so at 0.75 the box already touches.
      // The first physics step then reports the contact without a fall before it.
      box.transform().SetPosition({0.0f, 0.75f, 0.0f});
      box.AddComponent<Rigidbody>();
      box.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 1.0f};
      recorder = &box.AddComponent<Recorder>();
    });
    return *recorder;
  }
};

TEST_F(FrameLoopTest, StartRunsBeforeTheFirstUpdateAndUpdateBeforeThePhysicsStep) {
  BuildBoxOnFloor();
  // Awake runs while the scene is built, before any frame. Start waits for the first frame.
  EXPECT_EQ(calls, std::vector<std::string>{"Awake"});
  Step(3);  // at 60 frames a second the first physics step falls in the second frame
  // One frame gives 0.0167 s, less than a step. The second brings 0.0333 s, enough for one step
  // with 0.0133 s left over, and the third brings 0.03 s, enough for the next. So Enter falls in
  // the second frame and Stay in the third, both between Update and LateUpdate.
  const std::vector<std::string> expected = {"Awake",  "Start",     "Update",     "LateUpdate",
                                             "Update", "Enter",     "LateUpdate", "Update",
                                             "Stay",   "LateUpdate"};
  EXPECT_EQ(calls, expected);
}

TEST_F(FrameLoopTest, PhysicsCallbacksSeeTheFixedStepAsFrameTime) {
  Recorder& recorder = BuildBoxOnFloor();
  Step(10);
  // Both values come from the same Time::deltaTime(), which changes its answer while a physics
  // step runs.
  EXPECT_FLOAT_EQ(recorder.updateDelta, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(recorder.stayDelta, 0.02f);
}

// The clock of a machine whose frames take as long as the test says.
class StallingBackend : public HeadlessBackend {
 public:
  double FrameSeconds() override { return seconds; }
  double seconds = 1.0 / 60.0;
};

// A frame that really took long (a stall, a debugger) moves the game by a third of a second at
// most, and physics takes at most 20 steps in one frame, dropping what it could not catch up on.
TEST_F(FrameLoopTest, ALongFrameIsCutToAThirdOfASecondAndPhysicsToTwentySteps) {
  struct Case {
    const char* name;
    double realSeconds;
    float timeScale;
    float gameSeconds;
    int steps;
  };
  const Case cases[] = {
      {"a tenth of a second", 0.1, 1.0f, 0.1f, 5},
      {"a two-second stall", 2.0, 1.0f, 1.0f / 3.0f, 16},
      {"a stall at triple speed", 2.0, 3.0f, 1.0f, 20},
  };
  StallingBackend clock;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.reset();
    Engine::Options options;
    options.dataDir = dataDir_;
    engine_ = std::make_unique<Engine>(clock, scenes_, options);
    BuildBoxOnFloor();
    clock.seconds = 1.0 / 60.0;
    Step(12);  // resting on the floor after ten whole steps, one stay call a step
    Time::SetTimeScale(c.timeScale);
    clock.seconds = c.realSeconds;
    calls.clear();
    Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.gameSeconds);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Stay"), c.steps);
    // Nothing is left over for the next frame.
    Time::SetTimeScale(1.0f);
    clock.seconds = 0.02;
    calls.clear();
    Step();
    EXPECT_LE(std::count(calls.begin(), calls.end(), "Stay"), 2);
  }
  engine_.reset();
}

class Ticker : public Behaviour {
 public:
  Ticker() {
    // InvokeRepeating finds the method by this name, so it is registered in the constructor, well
    // before Start asks for it.
    RegisterMethod("Tick", [this] { ++ticks; });
  }
  std::string_view TypeName() const override { return "Ticker"; }
  void Start() override { InvokeRepeating("Tick", 0.0f, 0.1f); }
  void Update() override { ++updates; }
  int ticks = 0;
  int updates = 0;
};

TEST_F(FrameLoopTest, ATimeScaleOfZeroFreezesPhysicsTimeInvokesAndParticlesButNotUpdate) {
  Ticker* ticker = nullptr;
  ParticleEmitter* emitter = nullptr;
  Rigidbody* body = nullptr;
  Build([&](Scene& scene) {
    auto& falling = scene.Create("Falling");
    body = &falling.AddComponent<Rigidbody>();
    falling.AddComponent<CircleCollider>().radius = 0.1f;
    ticker = &falling.AddComponent<Ticker>();
    emitter = &scene.Create("Sparks").AddComponent<ParticleEmitter>();
    emitter->minEnergy = emitter->maxEnergy = 10.0f;
  });
  // Half a second at normal speed first, so that the body is moving and the timer and emitter have
  // run when time stops.
  Step(30);
  Time::SetTimeScale(0.0f);
  const float y = body->transform().position().y;
  const int ticks = ticker->ticks;
  const int particles = emitter->particleCount();
  const double time = Time::time();
  const int updates = ticker->updates;
  Step(60);
  // The comparisons are exact, because a frozen world must not drift even by a rounding error.
  // Only the count of Updates grows, by one a frame.
  EXPECT_EQ(body->transform().position().y, y);
  EXPECT_EQ(ticker->ticks, ticks);
  EXPECT_EQ(emitter->particleCount(), particles);
  EXPECT_EQ(Time::time(), time);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_EQ(ticker->updates, updates + 60);
  Time::SetTimeScale(1.0f);
  // Going back to 1 must set the same body and timer going again, which shows that they were
  // paused and not ended.
  Step(30);
  EXPECT_LT(body->transform().position().y, y);
  EXPECT_GT(ticker->ticks, ticks);
}

// Particles spread by random numbers of the engine's own, so that a burst of sparks never
// changes what the scripts draw next (and so the course they build from a seed).
TEST_F(FrameLoopTest, ParticlesLeaveTheScriptsRandomSequenceAlone) {
  auto draws = [] {
    std::vector<float> values;
    for (int i = 0; i < 5; ++i) values.push_back(Random::value());
    return values;
  };
  Random::InitState(42);
  const std::vector<float> expected = draws();
  ParticleEmitter* emitter = nullptr;
  Build([&](Scene& scene) {
    emitter = &scene.Create("Sparks").AddComponent<ParticleEmitter>();
    emitter->minEnergy = emitter->maxEnergy = 10.0f;
  });
  Random::InitState(42);
  Step(30);
  emitter->Emit(20);
  Step();
  EXPECT_GT(emitter->particleCount(), 20);
  EXPECT_EQ(draws(), expected);
}

// Writes its object's name at each Update and LateUpdate.
class NameWriter : public Behaviour {
 public:
  std::string_view TypeName() const override { return "NameWriter"; }
  void Update() override { calls.push_back("Update " + gameObject().name()); }
  void LateUpdate() override { calls.push_back("LateUpdate " + gameObject().name()); }
};

// Scripts run in the order their objects were made, then of adding on each object, whatever
// the order in which the builder added them; an object switched off in between is skipped.
TEST_F(FrameLoopTest, ScriptsRunInTheOrderOfTheirObjectsWhateverOrderTheyWereAddedIn) {
  Build([&](Scene& scene) {
    auto& first = scene.Create("First");
    auto& second = scene.Create("Second");
    auto& third = scene.Create("Third");
    third.AddComponent<NameWriter>();
    second.AddComponent<NameWriter>();
    first.AddComponent<NameWriter>();
    first.AddComponent<NameWriter>();
    scene.Create("Fourth").AddComponent<NameWriter>();
    second.SetActive(false);
  });
  Step();
  const std::vector<std::string> expected = {
      "Update First",     "Update First",     "Update Third",     "Update Fourth",
      "LateUpdate First", "LateUpdate First", "LateUpdate Third", "LateUpdate Fourth"};
  EXPECT_EQ(calls, expected);
}

// Ctrl+Q, either Ctrl, ends the loop in the frame Q goes down; a script's quit ends it before
// the next frame. A platform whose programs do not end themselves (a phone) refuses both.
TEST_F(FrameLoopTest, CtrlQOrAScriptsQuitEndsTheLoopWhereThePlatformLetsAProgramEnd) {
  struct Case {
    const char* name;
    bool canQuit;
    std::function<void()> input;
    bool ends;
  };
  auto keys = [](std::vector<std::string> names) {
    // The names are captured by copy, as the parameter is gone by the time the case runs its
    // input.
    return [names] {
      for (const std::string& key : names) InputFeed::KeyDown(key);
    };
  };
  const Case cases[] = {
      {"left ctrl and q", true, keys({"left ctrl", "q"}), true},
      {"right ctrl and q", true, keys({"right ctrl", "q"}), true},
      {"q alone", true, keys({"q"}), false},
      {"ctrl alone", true, keys({"left ctrl"}), false},
      {"a script quits", true, [] { Application::Quit(); }, true},
      {"ctrl and q on a phone", false, keys({"left ctrl", "q"}), false},
      {"a script quits on a phone", false, [] { Application::Quit(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the relaunch so that the new engine starts with it. Each case needs its own
    // engine, since the one before may have ended its loop.
    backend_.SetCanQuit(c.canQuit);
    Relaunch();
    Build([](Scene& scene) { scene.Create("Nothing"); });
    // A frame without input has to go on, so a later end can only come from the case's input.
    ASSERT_TRUE(engineRef().RunFrame());
    EXPECT_EQ(Application::canQuit(), c.canQuit);
    c.input();
    EXPECT_EQ(engineRef().RunFrame(), !c.ends);
    // Asked again, a loop that has ended must stay ended, and one that refused to end must still
    // run.
    EXPECT_EQ(engineRef().RunFrame(), !c.ends);
  }
}

}  // namespace
