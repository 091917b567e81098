/*
 * Feeds the flip counter a list of vehicle angles, one per frame, and checks which sequences count
 * as flips and what a counted flip sets off. BuildCounter makes a fresh counter that reads the
 * fixture's own vehicle object, and Play then poses the body and steps the game. The combo count
 * and the meter are static and outlive a rebuilt scene, so a test that depends on their starting
 * values sets them first.
 */
#include "run/FlipCounter.h"

#include <vector>

#include "hud/ComboHud.h"
#include "state/PersistentKeys.h"
#include "tests/support/GameFixture.h"

namespace {

using game::ComboHud;
using game::FlipCounter;

constexpr const char* kFlipClip = "flip";

// One frame of the vehicle: its angle about z and whether it is in the air.
struct Pose {
  float z;
  // In the air unless stated, so most poses below need only their angle.
  bool airborne = true;
};

class FlipCounterTest : public testing_support::GameFixture {
 protected:
  // A counter on an object of the vehicle, reading the airborne flag of a vehicle script that is
  // not in the scene, so the test decides when the vehicle touches something.
  void BuildCounter() {
    Build([&](engine::Scene& scene) {
      body_ = &scene.Create("VehicleBody");
      body_->transform().SetPosition({6.0f, 1.0f, 0.0f});
      counter_ = &body_->AddComponent<FlipCounter>();
      counter_->vehicle = &vehicle_;
      counter_->flipSound = engine::LoadAudioClip(kFlipClip);
    });
    // Play leaves the flag as its last pose had it, so it is set again for each new counter.
    vehicle_.airborne = true;
    Step(1);
  }

  // The angle jumps from pose to pose with one frame for each, so the counter sees just the listed
  // angles and nothing in between.
  void Play(const std::vector<Pose>& poses) {
    for (const Pose& pose : poses) {
      body_->transform().SetEulerAngles({0.0f, 0.0f, pose.z});
      vehicle_.airborne = pose.airborne;
      Step(1);
    }
  }

  game::VehicleController vehicle_;
  engine::GameObject* body_ = nullptr;
  FlipCounter* counter_ = nullptr;
};

TEST_F(FlipCounterTest, AnglesThroughTheUpsideDownQuadrantAndBackCountFlips) {
  struct Case {
    const char* name;
    std::vector<Pose> poses;
    int flips;
  };
  const bool ground = false;
  // A flip begins strictly between 180 and 270 degrees and completes above 270 or below 90. In
  // 200, 270, 90, 89.9 the first angle begins it, the next two lie on the limits and do nothing,
  // and the last completes it.
  const Case cases[] = {
      {"turning forward, down and back up", {{350}, {260}, {300}}, 1},
      {"turning backward over the top", {{10}, {200}, {300}}, 1},
      {"going over and coming back", {{10}, {200}, {60}}, 1},
      {"never entering the quadrant", {{10}, {170}, {10}}, 0},
      {"two full turns forward", {{300}, {200}, {100}, {0}, {300}, {200}, {100}, {0}}, 2},
      {"two full turns backward", {{100}, {200}, {300}, {0}, {100}, {200}, {300}, {0}}, 2},
      {"one flip straight after another", {{200}, {300}, {200}, {300}}, 2},
      {"180 does not begin a flip", {{180}, {10}}, 0},
      {"270 does not begin a flip", {{270}, {10}}, 0},
      {"270 and 90 do not complete one", {{200}, {270}, {90}}, 0},
      {"just inside 90 completes it", {{200}, {270}, {90}, {89.9f}}, 1},
      {"a touch drops a begun flip", {{200}, {200, ground}, {300}}, 0},
      {"a touch upright drops it as well", {{200}, {300, ground}, {10}}, 0},
      {"nothing counts on the ground",
       {{200, ground}, {300, ground}, {200, ground}, {10, ground}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlipCounter::FlipCombo = 0;
    BuildCounter();
    Play(c.poses);
    EXPECT_EQ(FlipCounter::FlipCombo, c.flips);
  }
}

TEST_F(FlipCounterTest, ACountedFlipAddsToTheComboRefillsTheMeterAndPlaysItsSound) {
  engine::PlayerPrefs::TrySetInt(game::SoundEffectsKey, 1);
  // Starting from 2 shows that a flip adds to the count and does not just set it to 1.
  FlipCounter::FlipCombo = 2;
  ComboHud::ComboMeter = 0.3f;
  ComboHud::ComboShown = true;
  BuildCounter();
  Play({{200}});
  EXPECT_EQ(PlayCount(kFlipClip), 0);
  // While a flip is under way the counter is not armed; completing the flip arms it for the next
  // one.
  EXPECT_FALSE(counter_->armed);
  Play({{300}});
  EXPECT_EQ(FlipCounter::FlipCombo, 3);
  EXPECT_EQ(ComboHud::ComboMeter, 1.0f);
  EXPECT_FALSE(ComboHud::ComboShown);
  EXPECT_TRUE(counter_->armed);
  ASSERT_EQ(PlayCount(kFlipClip), 1);
  EXPECT_EQ(backend_.sounds()[0].volume, 1.0f);
  EXPECT_EQ(backend_.sounds()[0].position, glm::vec3(6.0f, 1.0f, 0.0f));
}

TEST_F(FlipCounterTest, WithSoundEffectsOffTheFlipCountsSilently) {
  engine::PlayerPrefs::TrySetInt(game::SoundEffectsKey, 0);
  BuildCounter();
  Play({{200}, {300}});
  EXPECT_EQ(FlipCounter::FlipCombo, 1);
  // The sound is still played, at zero volume, so the setting changes the volume and not the
  // number of plays.
  ASSERT_EQ(PlayCount(kFlipClip), 1);
  EXPECT_EQ(backend_.sounds()[0].volume, 0.0f);
}

}  // namespace
