/*
 * Checks which collision and trigger callbacks an object gets as bodies land, roll, leave and meet
 * objects that are switched on or off. Small logging scripts count the calls. The cases of kCases
 * each build a scene through a Built, run for a second, may act on the scene and run for another
 * second, and their counts are then compared. Two further tests take cases from the table by
 * index, so its order matters. The last test does the same for triggers, with tags as the record.
 */
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineFixture;

// Counts the collision callbacks its object gets, and the most Stays seen in one step.
class ContactLog : public Behaviour {
 public:
  std::string_view TypeName() const override { return "ContactLog"; }
  void OnCollisionEnter(const Collision&) override { ++enters; }
  void OnCollisionStay(const Collision&) override {
    ++stays;
    // The key changes with each frame, so contacts that stay in the same frame add to one entry.
    // Frames of 1/60 s are shorter than the physics step of 0.02 s, so a frame holds at most one
    // step and the count per frame is the count per step.
    const int step = Time::frameCount() * 1000 + stepsSeen;
    staysInStep[step]++;
  }
  void OnCollisionExit(const Collision&) override { ++exits; }
  void LateUpdate() override { ++stepsSeen; }
  int MostStaysInOneStep() const {
    int most = 0;
    for (const auto& [step, count] : staysInStep) most = std::max(most, count);
    return most;
  }
  int enters = 0, stays = 0, exits = 0, stepsSeen = 0;
  std::map<int, int> staysInStep;
};

// Switches its own object off at its first contact.
class SwitchOffOnContact : public Behaviour {
 public:
  std::string_view TypeName() const override { return "SwitchOffOnContact"; }
  void OnCollisionEnter(const Collision&) override { gameObject().SetActive(false); }
};

// What a case's builder hands back to the test. The pointers refer to objects of the scene and own
// nothing. Every builder sets log and body, but other stays null unless the case has an object to
// switch.
struct Built {
  ContactLog* log = nullptr;
  GameObject* body = nullptr;
  GameObject* other = nullptr;
};

// The radius of 0.12 is also the height of the centre when the ball rests on ground at height 0.
// The ball is returned so that a case can still change its speed or gravity before the first step.
GameObject& Ball(Scene& scene, glm::vec2 at, Built& built) {
  auto& ball = scene.Create("Ball");
  ball.transform().SetPosition({at, 0.0f});
  ball.AddComponent<Rigidbody>();
  ball.AddComponent<CircleCollider>().radius = 0.12f;
  built.log = &ball.AddComponent<ContactLog>();
  built.body = &ball;
  return ball;
}

// Flat ground from x = right to x = left at height 0, its surface facing up.
ChainCollider::Chain Flat(float right, float left, int vertices) {
  ChainCollider::Chain chain;
  for (int i = 0; i < vertices; ++i) {
    // Multiplying by the float first keeps the division from being done in integers. Flat(10, 0,
    // 41) gives 10, 9.75, 9.5 and so on down to 0. At least two vertices are needed, as one would
    // divide by zero.
    chain.points.push_back({right + (left - right) * i / (vertices - 1), 0.0f});
  }
  return chain;
}

struct ContactCase {
  const char* name;
  std::function<void(Scene&, Built&)> build;
  std::function<void(Built&)> action;  // run once after the first second
  // Totals over the whole run, including the second after the action.
  int enters, exits;
  int mostStaysPerStep;
  // The default lies so far left that the check holds for cases that don't care where the body
  // ends.
  float mustPassX = -1e9f;  // the body rolls past this x
};

const ContactCase kCases[] = {
    {"a body resting on a chain touches once and stays",
     [](Scene& scene, Built& built) {
       Ball(scene, {0.0f, 0.5f}, built);
       scene.Create("Ground").AddComponent<ChainCollider>().chains = {Flat(5.0f, -5.0f, 2)};
     },
     nullptr, 1, 0, 1},
    {"rolling over chain vertices and across the join of two chains gives no Exit",
     [](Scene& scene, Built& built) {
       // The ball starts 0.01 above the ground and would cover 6 units in the second, from 8 to
       // about 14. Passing 11 proves that it crossed the join at 10 as well as the vertices before
       // it.
       Ball(scene, {8.0f, 0.13f}, built).rigidbody()->SetVelocity({6.0f, 0.0f, 0.0f});
       auto& ground = scene.Create("Ground").AddComponent<ChainCollider>();
       // The first chain has a vertex every 0.25 units, the second only at 30, 20 and 10. Both
       // have a point at x = 10, where they meet.
       ground.chains = {Flat(10.0f, 0.0f, 41), Flat(30.0f, 10.0f, 3)};
     },
     nullptr, 1, 0, 1, 11.0f},
    {"a compound body with two touching fixtures gets two Stays a step",
     [](Scene& scene, Built& built) {
       auto& car = scene.Create("Car");
       car.transform().SetPosition({0.0f, 0.125f, 0.0f});
       car.AddComponent<Rigidbody>();
       for (float x : {-0.3f, 0.3f}) {
         // The wheels have no Rigidbody of their own, so their colliders belong to the car's body
         // and their contacts reach the log on the car. That gives two Enters, one for each wheel.
         auto& wheel = scene.Create("Wheel", &car);
         wheel.transform().SetLocalPosition({x, 0.0f, 0.0f});
         wheel.AddComponent<CircleCollider>().radius = 0.12f;
       }
       built.log = &car.AddComponent<ContactLog>();
       built.body = &car;
       auto& floor = scene.Create("Floor");
       // The box is 1 high, so its top is at height 0, just 0.005 below the wheels.
       floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
       floor.AddComponent<BoxCollider>().size = {10.0f, 1.0f, 1.0f};
     },
     nullptr, 2, 0, 2},
    {"an object switched off inside its callback ends the contact without an Exit",
     [](Scene& scene, Built& built) {
       Ball(scene, {0.0f, 0.5f}, built);
       auto& platform = scene.Create("Platform");
       platform.AddComponent<BoxCollider>().size = {2.0f, 0.2f, 1.0f};
       // The platform goes off in the Enter of the first touch, so the ball's log must show that
       // one Enter, no Stay and no Exit.
       platform.AddComponent<SwitchOffOnContact>();
       built.other = &platform;
     },
     nullptr, 1, 0, 0},
    {"a section switched back on under a waiting body is touched at once",
     [](Scene& scene, Built& built) {
       // With its centre at 0.11 and a radius of 0.12 the ball reaches 0.01 into the ground.
       // Gravity is off so that it waits there while the section is off.
       Ball(scene, {0.0f, 0.11f}, built).rigidbody()->useGravity = false;
       auto& section = scene.Create("Section");
       auto& ground = scene.Create("SectionGround", &section);
       ground.AddComponent<ChainCollider>().chains = {Flat(5.0f, -5.0f, 2)};
       // The collider is on a child, so the child has to be switched too. The only Enter can then
       // come after the action switches both back on.
       section.SetActiveRecursively(false);
       built.other = &section;
     },
     [](Built& built) { built.other->SetActiveRecursively(true); }, 1, 0, 1},
};

class ContactTest : public EngineFixture {};

TEST_F(ContactTest, EachCaseGivesItsEnterStayAndExitCalls) {
  for (const ContactCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Built built;
    Build([&](Scene& scene) { c.build(scene, built); });
    Step(60);
    if (c.action) {
      c.action(built);
      Step(60);
    }
    EXPECT_GT(built.body->transform().position().x, c.mustPassX);
    EXPECT_EQ(built.log->enters, c.enters);
    EXPECT_EQ(built.log->exits, c.exits);
    EXPECT_EQ(built.log->MostStaysInOneStep(), c.mostStaysPerStep);
  }
}

TEST_F(ContactTest, ABodyOnASwitchedOffPlatformFallsThrough) {
  Built built;
  // Index 3 is the case of the platform that switches itself off.
  Build([&](Scene& scene) { kCases[3].build(scene, built); });
  Step(120);
  EXPECT_FALSE(built.other->active());
  EXPECT_LT(built.body->transform().position().y, -1.0f);
}

TEST_F(ContactTest, LeavingTheGroundGivesOneExit) {
  Built built;
  // Index 0 is the ball resting on a chain. After a second it has landed, so the push upwards
  // breaks a contact that exists.
  Build([&](Scene& scene) { kCases[0].build(scene, built); });
  Step(60);
  built.body->rigidbody()->SetVelocity({0.0f, 5.0f, 0.0f});
  Step(10);
  EXPECT_EQ(built.log->exits, 1);
}

// Records the trigger entries its object sees.
class TriggerLog : public Behaviour {
 public:
  std::string_view TypeName() const override { return "TriggerLog"; }
  // An object without a tag is recorded as an empty string, so its entry still counts.
  void OnTriggerEnter(Collider& other) override { entered.push_back(other.gameObject().tag()); }
  std::vector<std::string> entered;
};

TEST_F(ContactTest, ATriggerOnAMovingBodyMeetsATaggedCollider) {
  TriggerLog* sensorLog = nullptr;
  TriggerLog* targetLog = nullptr;
  GameObject* car = nullptr;
  Build([&](Scene& scene) {
    car = &scene.Create("Car");
    auto& body = car->AddComponent<Rigidbody>();
    body.useGravity = false;
    body.SetVelocity({3.0f, 0.0f, 0.0f});
    car->AddComponent<BoxCollider>().size = {0.5f, 0.2f, 1.0f};
    auto& sensor = scene.Create("Sensor", car);
    // The sensor covers 0.25 to 0.35 ahead of the car's centre, starting where the solid box ends.
    // The target covers 1.85 to 2.15, so the sensor meets it with the car at 1.5 and the solid box
    // follows at 1.6.
    sensor.transform().SetLocalPosition({0.3f, 0.0f, 0.0f});
    auto& trigger = sensor.AddComponent<BoxCollider>();
    trigger.size = {0.1f, 0.1f, 1.0f};
    trigger.isTrigger = true;
    sensorLog = &sensor.AddComponent<TriggerLog>();
    auto& target = scene.Create("Target");
    target.SetTag("Target");
    target.transform().SetPosition({2.0f, 0.0f, 0.0f});
    auto& area = target.AddComponent<BoxCollider>();
    area.size = {0.3f, 0.3f, 1.0f};
    area.isTrigger = true;
    targetLog = &target.AddComponent<TriggerLog>();
  });
  Step(90);
  // At 2.5 the rear of the car is at 2.25, beyond the target's edge at 2.15, so every meeting has
  // happened before the logs are compared.
  ASSERT_GT(car->transform().position().x, 2.5f);
  // The sensor must not report the car's own box, which is part of the same body.
  EXPECT_EQ(sensorLog->entered, std::vector<std::string>{"Target"});
  // The target's own trigger met the sensor and the car's solid box.
  EXPECT_EQ(targetLog->entered, (std::vector<std::string>{"", ""}));
  // The trigger pushed nothing.
  EXPECT_NEAR(car->rigidbody()->velocity().x, 3.0f, 1e-4f);
}

}  // namespace
