/*
 * Checks the conversion between Euler angles and quaternions, then how transforms carry position,
 * rotation and scale down a hierarchy and to and from physics. The conversion tests need no world.
 * The others create objects through the fixture, in world() or in the scene given to Build, change
 * a transform and read back world values. Where a body has to move by itself, Step runs the
 * physics between the write and the read.
 */
#include <functional>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Euler.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineFixture;

void ExpectAngles(glm::vec3 actual, glm::vec3 expected) {
  // Angles are compared round the circle: 359.9999 against 0 differs by 359.9999, which becomes
  // 0.0001 and passes. Whole turns come off first, since a difference of 400 would otherwise give
  // 360 - 400 = -40 and pass as well.
  for (int i = 0; i < 3; ++i) {
    float difference = std::fmod(std::abs(actual[i] - expected[i]), 360.0f);
    difference = std::min(difference, 360.0f - difference);
    EXPECT_LT(difference, 1e-3f) << "axis " << i << ": " << actual[i] << " vs " << expected[i];
  }
}

TEST(EulerTest, TriplesThatScriptsWriteReadBackAsWritten) {
  // Several triples can describe one rotation, so each x here stays within 90 degrees of 0 (300
  // counts as -60, 350 as -10), while y and z go all the way round.
  const glm::vec3 triples[] = {{0, 0, 0},    {0, 0, 45},    {0, 0, 359},    {0, 180, 0},
                               {0, 180, 30}, {0, 180, 300}, {10, 20, 30},   {80, 270, 15},
                               {300, 0, 90}, {0, 90, 0},    {350, 180, 170}};
  for (glm::vec3 triple : triples) {
    SCOPED_TRACE(testing::Message() << triple.x << " " << triple.y << " " << triple.z);
    ExpectAngles(EulerFromQuat(QuatFromEuler(triple)), triple);
  }
}

TEST(EulerTest, EveryAngleIsReportedWithin0And360) {
  // Steps of 7.5 are exact in a float, so the loop lands on -720, -360, 0, 360 and 720 themselves.
  // The upper bound is strict: a full turn has to read as 0, not 360.
  for (float z = -720.0f; z <= 720.0f; z += 7.5f) {
    const glm::vec3 angles = EulerFromQuat(QuatFromEuler({0.0f, 180.0f, z}));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(angles[i], 0.0f);
      EXPECT_LT(angles[i], 360.0f);
    }
  }
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, AWheelSpunByItsEulerZUnderAMirroredParentKeepsItsOtherAngles) {
  GameObject& body = world().Create("Body");
  GameObject& wheel = world().Create("Wheel", &body);
  body.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
  // Each frame writes back all three angles it read, so a read that gave another triple for the
  // same rotation would carry x or y away from 0 and 180. The turns add up to 100 * 37.5 = 3750,
  // which is ten whole turns and 150 degrees.
  for (int frame = 0; frame < 100; ++frame) {
    glm::vec3 angles = wheel.transform().eulerAngles();
    angles.z += 37.5f;
    wheel.transform().SetEulerAngles(angles);
  }
  ExpectAngles(wheel.transform().eulerAngles(), {0.0f, 180.0f, WrapDegrees(3750.0f)});
}

TEST_F(TransformTest, ChildrenFollowTheirParentAndWorldWritesPlaceThemExactly) {
  GameObject& parent = world().Create("Parent");
  GameObject& child = world().Create("Child", &parent);
  parent.transform().SetPosition({10.0f, 2.0f, 0.0f});
  parent.transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
  child.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  // The parent's quarter turn takes the local offset (1, 0) to (0, 1), and adding (10, 2) gives
  // (10, 3).
  EXPECT_TRUE(
      glm::all(glm::epsilonEqual(child.transform().position(), {10.0f, 3.0f, 0.0f}, 1e-5f)));
  child.transform().SetPosition({4.0f, 5.0f, 6.0f});
  EXPECT_TRUE(glm::all(glm::epsilonEqual(child.transform().position(), {4.0f, 5.0f, 6.0f}, 1e-4f)));
  // The position write must leave the rotation inherited from the parent alone: up, (0, 1), turned
  // by 90 degrees is (-1, 0).
  EXPECT_TRUE(glm::all(glm::epsilonEqual(child.transform().up(), {-1.0f, 0.0f, 0.0f}, 1e-5f)));
  EXPECT_EQ(parent.transform().Find("Child"), &child.transform());
}

// The child's place is read before each change, so a place kept from before would show.
TEST_F(TransformTest, AChildFollowsEveryChangeAboveItOnceItsPlaceHasBeenRead) {
  struct Case {
    const char* name;
    std::function<void(Transform& root, Transform& parent, Transform& child, Transform& other)>
        change;
    glm::vec3 expected;
  };
  // Each expected place starts from a child at local (1, 0, 0) under parents at the origin.
  // Changing the parent keeps that local position, not the world one, so under the other object at
  // x = 10 the child ends at 11.
  const Case cases[] = {
      {"root moved",
       [](Transform& root, Transform&, Transform&, Transform&) {
         root.SetPosition({0.0f, 5.0f, 0.0f});
       },
       {1.0f, 5.0f, 0.0f}},
      {"parent turned",
       [](Transform&, Transform& parent, Transform&, Transform&) {
         parent.SetEulerAngles({0.0f, 0.0f, 90.0f});
       },
       {0.0f, 1.0f, 0.0f}},
      {"parent scaled",
       [](Transform&, Transform& parent, Transform&, Transform&) {
         parent.SetLocalScale({2.0f, 2.0f, 2.0f});
       },
       {2.0f, 0.0f, 0.0f}},
      {"child moved to another parent",
       [](Transform&, Transform&, Transform& child, Transform& other) { child.SetParent(&other); },
       {11.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    Transform& root = world().Create("Root").transform();
    Transform& parent = world().Create("Parent", &root.gameObject()).transform();
    Transform& child = world().Create("Child", &parent.gameObject()).transform();
    Transform& other = world().Create("Other").transform();
    other.SetPosition({10.0f, 0.0f, 0.0f});
    child.SetLocalPosition({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child.position(), {1.0f, 0.0f, 0.0f}, 1e-5f)));
    c.change(root, parent, child, other);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child.position(), c.expected, 1e-5f))) << c.name;
  }
}

TEST_F(TransformTest, AChildOfAFallingBodyFollowsItStepByStep) {
  GameObject* body = nullptr;
  GameObject* child = nullptr;
  Build([&](Scene& scene) {
    body = &scene.Create("Body");
    body->transform().SetPosition({0.0f, 5.0f, 0.0f});
    body->AddComponent<Rigidbody>();
    body->AddComponent<CircleCollider>().radius = 0.1f;
    child = &scene.Create("Child", body);
    child->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  });
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    // The offset is added unrotated, which holds because nothing turns the body as it falls.
    const glm::vec3 expected = body->transform().position() + glm::vec3(1.0f, 0.0f, 0.0f);
    ASSERT_TRUE(glm::all(glm::epsilonEqual(child->transform().position(), expected, 1e-5f)))
        << "frame " << frame;
  }
  // Without this a body that never moved would pass the loop above.
  EXPECT_LT(body->transform().position().y, 5.0f);
}

TEST_F(TransformTest, ASpinningBodyReportsItsZAngleWithin0And360) {
  Rigidbody* body = nullptr;
  Build([&](Scene& scene) {
    auto& spinner = scene.Create("Spinner");
    body = &spinner.AddComponent<Rigidbody>();
    body->useGravity = false;
    body->angularDrag = 0.0f;
    // A negative spin takes the angle down through 0, where it has to go on from just below 360
    // instead of turning negative.
    body->SetAngularVelocity(-6.0f);
    spinner.AddComponent<BoxCollider>().size = {0.7f, 0.2f, 1.0f};
  });
  float lowest = 360.0f, highest = 0.0f;
  for (int frame = 0; frame < 300; ++frame) {
    Step();
    const float z = body->transform().eulerAngles().z;
    lowest = std::min(lowest, z);
    highest = std::max(highest, z);
  }
  EXPECT_GE(lowest, 0.0f);
  EXPECT_LT(highest, 360.0f);
  EXPECT_GT(highest - lowest, 300.0f);  // it went all the way round
}

TEST_F(TransformTest, MovingAStaticColliderMovesWhatRaysAndBodiesMeet) {
  GameObject* section = nullptr;
  Build([&](Scene& scene) {
    section = &scene.Create("Section");
    auto& ground = scene.Create("SectionGround", section);
    ground.AddComponent<BoxCollider>().size = {4.0f, 1.0f, 1.0f};
  });
  // The collider sits on the child, and its parent is moved after the scene is built. The rays are
  // cast with no Step between, so the move has to reach the physics by then. The box is 1 high,
  // its top is at 0.5, and a ray from y = 5 meets it after 4.5.
  section->transform().SetPosition({50.0f, 0.0f, 0.0f});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({{0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}, hit));
  EXPECT_TRUE(Physics::Raycast({{50.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

TEST_F(TransformTest, WritingARigidBodysPositionTeleportsItAndKeepsItsVelocity) {
  Rigidbody* body = nullptr;
  Build([&](Scene& scene) {
    auto& ball = scene.Create("Ball");
    body = &ball.AddComponent<Rigidbody>();
    body->useGravity = false;
    body->SetVelocity({2.0f, 0.0f, 0.0f});
    ball.AddComponent<CircleCollider>();
  });
  Step(30);
  // The steps that follow matter: a position read back at once could be just the value written,
  // while after a physics step it comes from the body. At speed 2 the body covers far less than 1
  // unit in three frames, so x stays below -19.
  body->transform().SetPosition({-20.0f, 3.0f, 0.0f});
  Step(3);  // at least one physics step
  EXPECT_NEAR(body->transform().position().y, 3.0f, 1e-4f);
  EXPECT_LT(body->transform().position().x, -19.0f);
  EXPECT_NEAR(body->velocity().x, 2.0f, 1e-4f);
}

}  // namespace
