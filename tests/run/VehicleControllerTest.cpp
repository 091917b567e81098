/*
 * Runs the vehicle script against small hand-built scenes and checks the numbers it leaves behind.
 * In Update, ground contact and fuel decide DriveSpeed and thrust, touches and held keys decide
 * TiltInput, and a probe records the ground below. The collision callbacks then switch between
 * ground and air, push the body towards DriveSpeed and grade a landing from the last probe and the
 * flip count, paying fuel into the first stage. Much of this state is static and outlives a scene,
 * so cases set it again themselves. Starting a vehicle zeroes DriveSpeed and TiltInput, so a test
 * gives them values after the first frame.
 */
#include "run/VehicleController.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/input/InputFeed.h"
#include "hud/ComboHud.h"
#include "hud/FuelStages.h"
#include "menus/UpgradeEffects.h"
#include "run/FlipCounter.h"
#include "state/Names.h"
#include "state/PersistentKeys.h"
#include "tests/support/FrameLengthFixture.h"
#include "tests/support/TestVehicle.h"

namespace {

using game::ComboHud;
using game::FlipCounter;
using game::FuelStages;
using game::UpgradeEffects;
using game::VehicleController;
using testing_support::BuildFlatGround;
using testing_support::BuildTestVehicle;
using testing_support::kTestLandingClip;
using testing_support::kTestVehicleRideHeight;
using testing_support::TestVehicle;

// The frame length behind the expected values below. A test that restarts with another length,
// such as 0.3 s, must not use it.
constexpr float kFrame = 1.0f / 60.0f;

// Gives each test a known top speed and sound switched on, and two ways to build a vehicle:
// floating and already started, or near the ground and not yet started.
class VehicleControllerTest : public testing_support::FrameLengthFixture {
 protected:
  VehicleControllerTest() {
    UpgradeEffects::TopDriveSpeed = 7.5f;
    engine::PlayerPrefs::TrySetInt(game::SoundEffectsKey, 1);
  }

  // A vehicle in open air with gravity off, keeping the velocity it is given; started.
  TestVehicle BuildFloating(glm::vec2 at, float speedX, bool withGround = false) {
    TestVehicle vehicle;
    Build([&](engine::Scene& scene) {
      // The ground ends at x = 5, so a vehicle placed at x = 20 hangs over a gap.
      if (withGround) BuildFlatGround(scene, -5.0f, 5.0f);
      vehicle = BuildTestVehicle(scene, at);
      // Without gravity the body neither falls nor meets anything, so the contact state and speed
      // a test sets by hand last until the script itself changes them.
      vehicle.rigidbody().useGravity = false;
      vehicle.rigidbody().SetVelocity({speedX, 0.0f, 0.0f});
    });
    // This frame runs the script's start, which zeroes DriveSpeed and TiltInput. Values written to
    // them before this call would be lost.
    Step(1);
    return vehicle;
  }

  // A vehicle just above long flat ground, or dropped from a height above its ride height.
  TestVehicle BuildOnGround(float dropHeight = 0.01f) {
    TestVehicle vehicle;
    Build([&](engine::Scene& scene) {
      BuildFlatGround(scene, -5.0f, 200.0f);
      vehicle = BuildTestVehicle(scene, {0.0f, kTestVehicleRideHeight + dropHeight});
    });
    // No frame has run yet, so the caller can still set velocity, fuel or flips before the script
    // starts.
    return vehicle;
  }
};

TEST_F(VehicleControllerTest, StartZeroesTheRunStateAndCountsTheVehicleAirborne) {
  // Values other than 0 are needed here: with 0 the checks below would pass even if the start
  // reset nothing.
  VehicleController::DriveSpeed = 5.0f;
  VehicleController::TiltInput = 0.7f;
  TestVehicle vehicle = BuildFloating({0.0f, 5.0f}, 0.0f);
  EXPECT_EQ(VehicleController::DriveSpeed, 0.0f);
  EXPECT_EQ(VehicleController::TiltInput, 0.0f);
  EXPECT_TRUE(vehicle.controller->airborne);
  EXPECT_FALSE(vehicle.emitting());
  // Half of this width, 640, is the border between the two touch halves in the tilt tests.
  EXPECT_EQ(vehicle.controller->screenWidth, 1280);
  EXPECT_FLOAT_EQ(vehicle.controller->tiltRate, 1.8f);
}

TEST_F(VehicleControllerTest, TheVehicleIsHeldInTheSideViewPlane) {
  TestVehicle vehicle = BuildFloating({2.0f, 5.0f}, 1.0f);
  vehicle.body->transform().SetPosition({2.0f, 5.0f, 0.4f});
  Step(1);
  // An exact comparison: the depth is set back to 0 within one frame, not eased there.
  EXPECT_EQ(vehicle.body->transform().position().z, 0.0f);
  EXPECT_NEAR(vehicle.body->transform().position().y, 5.0f, 1e-4f);
}

TEST_F(VehicleControllerTest, DriveSpeedFollowsContactAndFuel) {
  struct Case {
    const char* name;
    bool airborne;
    bool fuelLeft;
    bool thrustBefore;
    float speedBefore;
    float speedAfter;
    bool thrustAfter;
  };
  // The limit is tested before the step is taken, so a frame either accelerates or corrects. With
  // 3 a second a step is 0.05: 7.49 is still below 7.5 and becomes 7.54, and the next frame puts
  // 7.54 back to 7.5. The floor at 0 works the same way.
  const Case cases[] = {
      {"on the ground with fuel it grows by the acceleration", false, true, false, 2.0f,
       2.0f + 3.0f * kFrame, true},
      {"it may pass the top speed by one step", false, true, false, 7.49f, 7.49f + 3.0f * kFrame,
       true},
      {"past the top speed it is put back on it", false, true, false, 7.54f, 7.5f, true},
      {"without fuel on the ground it falls by 1 a second", false, false, true, 2.0f, 2.0f - kFrame,
       true},
      {"without fuel a speed below 0 is put back on 0", false, false, false, -0.01f, 0.0f, false},
      {"in the air it falls by 0.2 a second, fuel or not", true, true, false, 2.0f,
       2.0f - 0.2f * kFrame, false},
      {"in the air a speed below 0 is put back on 0", true, false, false, -0.003f, 0.0f, false},
  };
  TestVehicle vehicle = BuildFloating({0.0f, 5.0f}, 0.0f);
  vehicle.controller->acceleration = 3.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set by hand, because a floating body gets no contact that would clear the flag.
    vehicle.controller->airborne = c.airborne;
    FuelStages::FuelLeft = c.fuelLeft;
    FuelStages::ThrustOn = c.thrustBefore;
    VehicleController::DriveSpeed = c.speedBefore;
    // Called directly, so one update runs on exactly these values with no physics step in between.
    vehicle.controller->Update();
    EXPECT_NEAR(VehicleController::DriveSpeed, c.speedAfter, 1e-5f);
    // On the ground, fuel switches thrust on, but lack of fuel leaves it as it was: the two cases
    // without fuel start with true and false and keep them. In the air it is switched off.
    EXPECT_EQ(FuelStages::ThrustOn, c.thrustAfter);
    // The emitter follows contact alone; it runs on the ground even when no fuel is left.
    EXPECT_EQ(vehicle.emitting(), !c.airborne);
  }
}

// Each touch and each held tilt key adds its own step, so opposite ones cancel and equal ones add
// up. Easing back needs both forward motion and no input of any kind.
TEST_F(VehicleControllerTest, TouchesAndKeysMoveTiltInputOnlyWhileMovingForward) {
  struct Case {
    const char* name;
    float speedX;
    float tiltBefore;
    std::vector<float> touchesX;
    std::vector<std::string> keys;
    float tiltAfter;
  };
  // 1.8 / 60 = 0.03 for a frame. As with the drive speed, the limit is tested first: 0.99 may
  // become 1.02, and the frame after puts it back on 1.
  const float step = 1.8f * kFrame;
  const Case cases[] = {
      {"a touch on the left half raises it", 1.0f, 0.0f, {100.0f}, {}, step},
      {"a touch on the right half lowers it", 1.0f, 0.0f, {1000.0f}, {}, -step},
      {"a touch exactly at the middle counts as the right half", 1.0f, 0.0f, {640.0f}, {}, -step},
      {"a touch just left of the middle raises it", 1.0f, 0.0f, {639.5f}, {}, step},
      {"touches on both halves cancel out", 1.0f, 0.2f, {100.0f, 1000.0f}, {}, 0.2f},
      {"two touches on one half move it twice as fast", 1.0f, 0.0f, {100.0f, 200.0f}, {}, 2 * step},
      {"it may pass 1 by one step", 1.0f, 0.99f, {100.0f}, {}, 0.99f + step},
      {"past 1 it is put back on 1", 1.0f, 1.02f, {100.0f}, {}, 1.0f},
      {"past -1 it is put back on -1", 1.0f, -1.01f, {1000.0f}, {}, -1.0f},
      {"without input it eases back towards 0", 1.0f, 0.5f, {}, {}, 0.5f * (1.0f - 3.4f * kFrame)},
      {"a held key that is not a tilt key stops the ease-back", 1.0f, 0.5f, {}, {"space"}, 0.5f},
      {"the plus key raises it", 1.0f, 0.0f, {}, {game::TiltPlusKey}, step},
      {"the minus key lowers it", 1.0f, 0.0f, {}, {game::TiltMinusKey}, -step},
      {"both tilt keys cancel out", 1.0f, 0.0f, {}, {game::TiltPlusKey, game::TiltMinusKey}, 0.0f},
      {"a touch and a key add up", 1.0f, 0.0f, {100.0f}, {game::TiltPlusKey}, 2 * step},
      {"stopped, a touch changes nothing", 0.0f, 0.5f, {100.0f}, {}, 0.5f},
      {"at the threshold speed it does not ease back", 0.05f, 0.5f, {}, {}, 0.5f},
      {"rolling back, a key changes nothing", -1.0f, 0.3f, {}, {game::TiltPlusKey}, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new vehicle for each case, since the speed decides whether input counts at all: above 0.05
    // it does, at 0.05 or below TiltInput stays frozen.
    BuildFloating({0.0f, 5.0f}, c.speedX);
    VehicleController::TiltInput = c.tiltBefore;
    for (size_t i = 0; i < c.touchesX.size(); ++i) {
      // The index serves as the finger's id, so two touches in one case are two separate fingers.
      Down(static_cast<int>(i), c.touchesX[i], 300.0f);
    }
    for (const std::string& key : c.keys) KeyDown(key);
    Step(1);
    EXPECT_NEAR(VehicleController::TiltInput, c.tiltAfter, 1e-5f);
    // Lets go of the touches and keys; left held, they would add to the next case or stop its
    // ease-back.
    engine::InputFeed::Reset();
  }
}

// The d-pad, the shoulder buttons and the stick pushed past half its travel are held tilt keys;
// a stick short of that is no key at all.
TEST_F(VehicleControllerTest, GamepadButtonsAndTheStickTiltAsTheTiltKeysDo) {
  struct Case {
    const char* name;
    std::vector<std::string> buttons;
    glm::vec2 stick;
    float tiltBefore;
    float tiltAfter;
  };
  const float step = 1.8f * kFrame;
  // One frame of easing takes away 3.4 / 60 of the value, so 0.5 becomes about 0.4717.
  const float eased = 0.5f * (1.0f - 3.4f * kFrame);
  const Case cases[] = {
      {"the d-pad's left raises it", {"dpleft"}, {}, 0.0f, step},
      {"the left shoulder raises it", {"leftshoulder"}, {}, 0.0f, step},
      {"the d-pad's right lowers it", {"dpright"}, {}, 0.0f, -step},
      {"the right shoulder lowers it", {"rightshoulder"}, {}, 0.0f, -step},
      {"the stick pushed left past half raises it", {}, {-0.6f, 0.0f}, 0.0f, step},
      {"the stick at half its travel counts", {}, {-0.5f, 0.0f}, 0.0f, step},
      {"the stick pushed right lowers it", {}, {1.0f, 0.2f}, 0.0f, -step},
      {"a stick short of half is at rest: it eases back", {}, {-0.4f, 0.3f}, 0.5f, eased},
      {"the stick pushed up stops the ease-back without tilting", {}, {0.1f, 0.8f}, 0.5f, 0.5f},
      {"a held button that does not tilt stops the ease-back", {"a"}, {}, 0.5f, 0.5f},
      {"the d-pad and the stick together are one held key", {"dpleft"}, {-1.0f, 0.0f}, 0.0f, step},
  };
  // Buttons and stick directions reach the script as held keys. Two sources of the same key
  // therefore give one step, unlike a touch and a key, which give two. A held key that does not
  // tilt still counts as input and stops the ease-back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildFloating({0.0f, 5.0f}, 1.0f);
    VehicleController::TiltInput = c.tiltBefore;
    for (const std::string& button : c.buttons) engine::InputFeed::ButtonDown(button);
    engine::InputFeed::AxisMove("leftx", c.stick.x);
    engine::InputFeed::AxisMove("lefty", c.stick.y);
    Step(1);
    EXPECT_NEAR(VehicleController::TiltInput, c.tiltAfter, 1e-5f);
    engine::InputFeed::Reset();
  }
}

TEST_F(VehicleControllerTest, AFrameLongerThanTheEaseBackTimeSetsTiltInputStraightToZero) {
  // At 3.4 a second, a 0.3 s frame would take away 1.02 of the value. Plain scaling would carry
  // 0.8 past zero to -0.016, so the script has to stop at 0.
  RestartWithFrameSeconds(0.3);
  BuildFloating({0.0f, 5.0f}, 1.0f);
  VehicleController::TiltInput = 0.8f;
  Step(1);
  EXPECT_EQ(VehicleController::TiltInput, 0.0f);
}

TEST_F(VehicleControllerTest, TiltTorqueTurnsTheBodyHarderInTheAirEvenWhileTiltInputIsFrozen) {
  for (float tilt : {0.5f, -0.5f}) {
    SCOPED_TRACE(tilt);
    // Both at rest, so TiltInput is frozen at the value set; one is told it is on the ground.
    TestVehicle inAir, onGround;
    Build([&](engine::Scene& scene) {
      inAir = BuildTestVehicle(scene, {0.0f, 5.0f});
      onGround = BuildTestVehicle(scene, {5.0f, 5.0f});
      inAir.rigidbody().useGravity = onGround.rigidbody().useGravity = false;
    });
    Step(1);
    // The flag alone selects the weaker ground torque; neither body touches anything, so nothing
    // else differs between the two.
    onGround.controller->airborne = false;
    VehicleController::TiltInput = tilt;
    Step(6);
    const float airSpin = inAir.rigidbody().angularVelocity();
    const float groundSpin = onGround.rigidbody().angularVelocity();
    EXPECT_EQ(VehicleController::TiltInput, tilt);
    // Multiplying by the tilt checks direction and size at once: for 0.5 and -0.5 alike the spin
    // must exceed 2 in the direction of the tilt.
    EXPECT_GT(airSpin * tilt, 1.0f);
    // Both bodies were turned for the same time, so the ratio of their spins is the ratio of the
    // torques, 2000 / 3500 or about 0.571.
    EXPECT_NEAR(groundSpin / airSpin, 2000.0f / 3500.0f, 0.01f);
    // Positive tilt turns the nose up (the z angle grows), negative turns it down.
    const float z = inAir.body->transform().eulerAngles().z;
    EXPECT_TRUE(tilt > 0 ? (z > 0.0f && z < 90.0f) : (z > 270.0f && z < 360.0f)) << z;
  }
}

TEST_F(VehicleControllerTest, WheelsTurnFiveDegreesAFramePerUnitOfDriveSpeed) {
  TestVehicle vehicle = BuildFloating({0.0f, 5.0f}, 0.0f);
  // Starting at 355 makes the turn cross 360: about 9.98 degrees further the angle reads 4.98,
  // which is the turn less 5.
  vehicle.wheelA->transform().SetEulerAngles({0.0f, 0.0f, 355.0f});
  VehicleController::DriveSpeed = 2.0f;
  Step(1);
  // The speed has fallen for the frame in the air before the wheels turn.
  const float turn = VehicleController::DriveSpeed * 5.0f;
  EXPECT_NEAR(turn, 2.0f * 5.0f, 0.02f);
  EXPECT_NEAR(vehicle.wheelA->transform().eulerAngles().z, turn - 5.0f, 1e-3f);
  EXPECT_NEAR(vehicle.wheelB->transform().eulerAngles().z, turn, 1e-3f);
}

TEST_F(VehicleControllerTest, GroundProbeMeasuresWhatLiesBelowAndMarksRealJumps) {
  struct Case {
    const char* name;
    glm::vec2 at;
    float bodyAngle;
    glm::vec3 normal;
    float distance;
    bool high;
  };
  // The height that marks a jump lies between 0.4 and 1.0. Over the gap both normal and distance
  // read 0, and that 0 does not count as high.
  const Case cases[] = {
      {"close above the ground", {0.0f, 0.4f}, 0.0f, {0.0f, 1.0f, 0.0f}, 0.4f, false},
      {"well above the ground", {0.0f, 1.0f}, 0.0f, {0.0f, 1.0f, 0.0f}, 1.0f, true},
      {"tilted above the ground", {0.0f, 2.0f}, 30.0f, {0.0f, 1.0f, 0.0f}, 2.0f, true},
      {"over a gap nothing is met", {20.0f, 2.0f}, 30.0f, {0.0f, 0.0f, 0.0f}, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestVehicle vehicle = BuildFloating(c.at, 0.0f, true);
    vehicle.body->transform().SetEulerAngles({0.0f, 0.0f, c.bodyAngle});
    // An update without a physics step, so the probe reads the angle just set. At 30 degrees the
    // body's up direction is (-0.5, 0.866).
    vehicle.controller->Update();
    const VehicleController& probe = *vehicle.controller;
    const float angle = glm::radians(c.bodyAngle);
    EXPECT_NEAR(probe.bodyUp.x, -std::sin(angle), 1e-4f);
    EXPECT_NEAR(probe.bodyUp.y, std::cos(angle), 1e-4f);
    EXPECT_NEAR(probe.groundNormal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(probe.groundNormal.y, c.normal.y, 1e-4f);
    EXPECT_NEAR(probe.groundDistance, c.distance, 1e-3f);
    EXPECT_EQ(probe.wasHigh, c.high);
  }
}

TEST_F(VehicleControllerTest, AJumpStaysMarkedUntilAContactAndALandingOverAGapMeasuresTheBody) {
  TestVehicle vehicle = BuildFloating({0.0f, 1.0f}, 0.0f, true);
  VehicleController& controller = *vehicle.controller;
  controller.Update();
  ASSERT_TRUE(controller.wasHigh);
  // Lower again, and then over the gap: neither clears the mark.
  vehicle.body->transform().SetPosition({0.0f, 0.3f, 0.0f});
  controller.Update();
  EXPECT_TRUE(controller.wasHigh);
  vehicle.body->transform().SetPosition({20.0f, 0.3f, 0.0f});
  vehicle.body->transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
  controller.Update();
  EXPECT_TRUE(controller.wasHigh);
  // With nothing seen below, the landing tilt is the body's own lean.
  controller.OnCollisionEnter(engine::Collision{});
  // The tilt is the difference of the x components of body up and ground normal: |-0.5 - 0| = 0.5.
  EXPECT_NEAR(controller.landingTilt, 0.5f, 1e-4f);
  EXPECT_FALSE(controller.wasHigh);
  EXPECT_FALSE(controller.airborne);
}

TEST_F(VehicleControllerTest, TheFirstContactAfterAJumpWithFlipsIsGradedByHowSquarelyItLands) {
  struct Case {
    const char* name;
    float upX;
    float normalX;
    int flips;
    bool high;
    int grade;
    float fuelBonus;
  };
  // The tilt limits are 0.12, 0.30 and 0.47, and a tilt equal to a limit falls into the lower
  // grade. Grades 3, 2 and 1 pay 0.2, 0.15 and 0.1 fuel a flip, for three flips at most: seven
  // flips of grade 2 give 3 x 0.15 = 0.45.
  const Case cases[] = {
      {"a level landing after one flip gets the best grade", 0.0f, 0.0f, 1, true, 3, 0.2f},
      {"just under the first limit", 0.1199f, 0.0f, 1, true, 3, 0.2f},
      {"exactly at the first limit gets the lower grade", 0.12f, 0.0f, 1, true, 2, 0.15f},
      {"the tilt is the difference of the x components", -0.1f, 0.1f, 2, true, 2, 0.3f},
      {"exactly at the second limit", 0.30f, 0.0f, 1, true, 1, 0.1f},
      {"three flips of the lowest grade", 0.0f, 0.35f, 3, true, 1, 0.3f},
      {"just under the last limit", 0.4699f, 0.0f, 1, true, 1, 0.1f},
      {"exactly at the last limit earns nothing", 0.47f, 0.0f, 2, true, 0, 0.0f},
      {"a body in line with a slope is level", 0.3f, 0.25f, 1, true, 3, 0.2f},
      {"four flips earn as much as three", 0.0f, 0.0f, 4, true, 3, 0.6f},
      {"seven flips of grade 2 earn as three", 0.2f, 0.0f, 7, true, 2, 0.45f},
      {"no completed flip earns nothing", 0.0f, 0.0f, 0, true, 0, 0.0f},
      {"a hop that never went high earns nothing", 0.0f, 0.0f, 2, false, 0, 0.0f},
  };
  TestVehicle vehicle = BuildFloating({0.0f, 5.0f}, 0.0f);
  VehicleController& controller = *vehicle.controller;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend_.ClearSounds();
    // The callback grades what the last update stored and does not probe again, so writing these
    // fields is enough to stage a landing.
    controller.bodyUp = {c.upX, 1.0f, 0.0f};
    controller.groundNormal = {c.normalX, 1.0f, 0.0f};
    controller.wasHigh = c.high;
    controller.airborne = true;
    FlipCounter::FlipCombo = c.flips;
    ComboHud::LandingGrade = 0;
    // Starting at 0.5 shows that the bonus is added to the fuel and does not replace it.
    FuelStages::FirstStageFuel = 0.5f;
    controller.OnCollisionEnter(engine::Collision{});
    // The tilt is recorded on every first contact, including those that earn nothing.
    EXPECT_NEAR(controller.landingTilt, std::abs(c.upX - c.normalX), 1e-6f);
    EXPECT_EQ(ComboHud::LandingGrade, c.grade);
    EXPECT_NEAR(FuelStages::FirstStageFuel, 0.5f + c.fuelBonus, 1e-5f);
    EXPECT_EQ(PlayCount(kTestLandingClip), c.grade > 0 ? 1 : 0);
    // The landing reads the flip count but leaves it as it is.
    EXPECT_EQ(FlipCounter::FlipCombo, c.flips);
    EXPECT_FALSE(controller.airborne);
    EXPECT_FALSE(controller.wasHigh);
  }
}

// Landings at an angle to the ground, level, on a 30 degree slope and over a gap, where the
// probe reads no normal and world up stands in for it: within 90 degrees of the normal graded
// by the x components as always, beyond it (on the roof) nothing, however small the difference
// of the x components.
TEST_F(VehicleControllerTest, OnlyALandingOnTheWheelsSideIsGraded) {
  struct Ground {
    const char* name;
    float degrees;  // the slope, rising ahead
    bool gap;
  };
  struct Landing {
    float degrees;  // of the body from the ground's normal (from world up over the gap)
    int grade[3];   // on each ground
  };
  const Ground grounds[] = {
      {"level", 0.0f, false}, {"30 degree slope", 30.0f, false}, {"gap", 0.0f, true}};
  // The same angle can earn different grades, as x components are compared and not angles. At 20
  // degrees level ground gives sin 20 = 0.342, grade 1; on the slope sin 50 - sin 30 = 0.266,
  // grade 2. At 180 degrees on level ground the difference is 0, which would be the best grade
  // without the test for the side.
  const Landing landings[] = {
      {0.0f, {3, 3, 3}},   {10.0f, {2, 2, 2}},  {20.0f, {1, 2, 1}},  {25.0f, {1, 1, 1}},
      {155.0f, {0, 0, 0}}, {165.0f, {0, 0, 0}}, {180.0f, {0, 0, 0}},
  };
  // Indexed by grade, and valid for one flip, the count set for each landing below.
  constexpr float kBonusOfGrade[] = {0.0f, 0.1f, 0.15f, 0.2f};
  TestVehicle vehicle = BuildFloating({0.0f, 5.0f}, 0.0f);
  VehicleController& controller = *vehicle.controller;
  for (size_t g = 0; g < std::size(grounds); ++g) {
    const Ground& ground = grounds[g];
    const float slope = glm::radians(ground.degrees);
    for (const Landing& landing : landings) {
      SCOPED_TRACE(testing::Message() << ground.name << ", " << landing.degrees << " degrees");
      backend_.ClearSounds();
      const float body = slope + glm::radians(landing.degrees);
      controller.bodyUp = {-std::sin(body), std::cos(body), 0.0f};
      controller.groundNormal =
          ground.gap ? glm::vec3(0.0f) : glm::vec3(-std::sin(slope), std::cos(slope), 0.0f);
      controller.wasHigh = true;
      FlipCounter::FlipCombo = 1;
      ComboHud::LandingGrade = 0;
      FuelStages::FirstStageFuel = 0.5f;
      controller.OnCollisionEnter(engine::Collision{});
      const int grade = landing.grade[g];
      EXPECT_EQ(ComboHud::LandingGrade, grade);
      EXPECT_NEAR(FuelStages::FirstStageFuel, 0.5f + kBonusOfGrade[grade], 1e-5f);
      EXPECT_EQ(PlayCount(kTestLandingClip), grade > 0 ? 1 : 0);
    }
  }
}

TEST_F(VehicleControllerTest, AMutedLandingIsStillGradedAndRewarded) {
  engine::PlayerPrefs::TrySetInt(game::SoundEffectsKey, 0);
  TestVehicle vehicle = BuildFloating({3.0f, 5.0f}, 0.0f);
  // Marked by hand, since there is no ground below for the probe to find. With the body level the
  // tilt is 0, hence grade 3.
  vehicle.controller->wasHigh = true;
  FlipCounter::FlipCombo = 1;
  vehicle.controller->OnCollisionEnter(engine::Collision{});
  EXPECT_EQ(ComboHud::LandingGrade, 3);
  EXPECT_NEAR(FuelStages::FirstStageFuel, 0.2f, 1e-6f);
  // Muting sets the volume to 0 but the clip is still played, at the vehicle's own position.
  ASSERT_EQ(backend_.sounds().size(), 1u);
  EXPECT_EQ(backend_.sounds()[0].volume, 0.0f);
  EXPECT_NEAR(backend_.sounds()[0].position.x, 3.0f, 1e-4f);
}

TEST_F(VehicleControllerTest, LastingAndEndingContactsSwitchBetweenGroundAndAir) {
  TestVehicle vehicle = BuildFloating({0.0f, 5.0f}, 0.0f);
  VehicleController& controller = *vehicle.controller;
  controller.wasHigh = true;
  controller.OnCollisionStay(engine::Collision{});
  EXPECT_FALSE(controller.airborne);
  EXPECT_FALSE(controller.wasHigh);
  FuelStages::ThrustOn = true;
  controller.OnCollisionExit(engine::Collision{});
  EXPECT_TRUE(controller.airborne);
  // Thrust ends in the callback itself, without waiting for the next update.
  EXPECT_FALSE(FuelStages::ThrustOn);
}

TEST_F(VehicleControllerTest, EveryLastingContactPushesTheBodyTowardsDriveSpeed) {
  struct Case {
    const char* name;
    float speedBefore;
    int stays;
    float speedAfter;
  };
  // One push changes the speed by (DriveSpeed - speed) x 300 x dt over a 0.02 s step.
  const float gain = 300.0f * kFrame * 0.02f;
  const Case cases[] = {
      {"one contact pushes a body at rest forward", 0.0f, 1, gain},
      {"two contacts in one step push twice", 0.0f, 2, 2 * gain},
      {"a body faster than DriveSpeed is braked", 3.0f, 1, 3.0f - 2.0f * gain},
      {"a body at DriveSpeed is left alone", 1.0f, 1, 1.0f},
  };
  std::vector<TestVehicle> vehicles;
  Build([&](engine::Scene& scene) {
    for (const Case& c : cases) {
      // The bodies stand 10 apart so that they never touch; the pushes come from the calls below
      // alone.
      TestVehicle vehicle = BuildTestVehicle(scene, {10.0f * vehicles.size(), 5.0f});
      vehicle.rigidbody().useGravity = false;
      vehicle.rigidbody().SetVelocity({c.speedBefore, 0.0f, 0.0f});
      vehicles.push_back(vehicle);
    }
  });
  Step(2);  // started and through the first physics step
  VehicleController::DriveSpeed = 1.0f;
  for (size_t i = 0; i < vehicles.size(); ++i) {
    for (int stay = 0; stay < cases[i].stays; ++stay) {
      // The velocity does not change until the next physics step, so a second call sees the same
      // gap and adds the same push: 0.2 in all, not 0.19.
      vehicles[i].controller->OnCollisionStay(engine::Collision{});
    }
  }
  // Two frames last 0.033 s, long enough for a 0.02 s physics step to apply the pushes.
  Step(2);
  for (size_t i = 0; i < vehicles.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_NEAR(vehicles[i].rigidbody().velocity().x, cases[i].speedAfter, 1e-4f);
    EXPECT_NEAR(vehicles[i].rigidbody().velocity().y, 0.0f, 1e-6f);
  }
}

TEST_F(VehicleControllerTest, ADropOntoTheGroundIsGradedOnceWhenHighEnoughAfterAFlip) {
  struct Case {
    const char* name;
    float dropHeight;
    int flips;
    int grade;
    float fuelBonus;
  };
  const Case cases[] = {
      {"a level drop after a flip, both wheels touching", 1.0f, 1, 3, 0.2f},
      {"a drop from no higher than a hop", 0.2f, 1, 0, 0.0f},
      {"a drop without a flip", 1.0f, 0, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend_.ClearSounds();
    FuelStages::FirstStageFuel = 0.0f;
    ComboHud::LandingGrade = 0;
    TestVehicle vehicle = BuildOnGround(c.dropHeight);
    FlipCounter::FlipCombo = c.flips;
    Step(1);
    // Even close above the ground a vehicle starts out airborne, until its first contact says
    // otherwise.
    EXPECT_TRUE(vehicle.controller->airborne);
    StepSeconds(1.0f);
    EXPECT_FALSE(vehicle.controller->airborne);
    EXPECT_TRUE(vehicle.emitting());
    EXPECT_EQ(ComboHud::LandingGrade, c.grade);
    // Both wheels touch down, yet the fuel is 0.2 and not 0.4: the first contact clears the jump
    // mark, so a later one has nothing to grade.
    EXPECT_NEAR(FuelStages::FirstStageFuel, c.fuelBonus, 1e-5f);
    EXPECT_EQ(PlayCount(kTestLandingClip), c.grade > 0 ? 1 : 0);
  }
}

TEST_F(VehicleControllerTest, UnderPowerOnTheGroundTheVehicleSpeedsUpTowardsTopDriveSpeed) {
  TestVehicle vehicle = BuildOnGround();
  vehicle.controller->acceleration = 3.0f;
  FuelStages::FuelLeft = true;
  StepSeconds(1.0f);
  EXPECT_TRUE(FuelStages::ThrustOn);
  // One second at 3 a second. The tolerance of 0.15 is three frames of acceleration, leaving room
  // for the short fall before the first contact.
  EXPECT_NEAR(VehicleController::DriveSpeed, 3.0f, 0.15f);
  float fastest = 0.0f;
  // Four more seconds are ample: the missing 4.5 takes 1.5 s at this acceleration.
  for (int frame = 0; frame < 240; ++frame) {
    Step(1);
    fastest = std::max(fastest, vehicle.rigidbody().velocity().x);
  }
  EXPECT_FLOAT_EQ(VehicleController::DriveSpeed, 7.5f);
  EXPECT_GT(vehicle.rigidbody().velocity().x, 6.5f);
  // Each push shrinks with the gap to DriveSpeed, so the body closes in on the top speed from
  // below and does not overshoot it.
  EXPECT_LT(fastest, 7.5f);
  EXPECT_FALSE(vehicle.controller->airborne);
}

TEST_F(VehicleControllerTest, OutOfFuelOnTheGroundTheDriveBrakesTheVehicleToAStop) {
  TestVehicle vehicle = BuildOnGround();
  vehicle.rigidbody().SetVelocity({5.0f, 0.0f, 0.0f});
  FuelStages::FuelLeft = false;
  Step(1);
  // Set after the first frame, as the start has just zeroed it. The body at about 5 is now faster
  // than DriveSpeed, so contacts brake it.
  VehicleController::DriveSpeed = 2.0f;
  StepSeconds(1.0f);
  EXPECT_NEAR(VehicleController::DriveSpeed, 1.0f, 0.05f);
  EXPECT_LT(vehicle.rigidbody().velocity().x, 2.0f);
  // DriveSpeed loses 1 a second, so the 1.0 left is used up well within these three seconds and
  // the floor at 0 holds it there.
  StepSeconds(3.0f);
  EXPECT_EQ(VehicleController::DriveSpeed, 0.0f);
  EXPECT_LT(std::abs(vehicle.rigidbody().velocity().x), 0.1f);
  EXPECT_FALSE(FuelStages::ThrustOn);
}

}  // namespace
