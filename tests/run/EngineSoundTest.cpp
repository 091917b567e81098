/*
 * Checks the engine's hum in two ways: as the headless backend hears it while the game runs, and
 * as samples made straight from the sound file. The fixture sets the top speed, the fuel and the
 * sound setting before it builds a rocket, and these are static or stored values that outlive a
 * frame. A test then changes one of them or the drive speed, and Heard() steps a frame so that the
 * change reaches the sound source before it is read. The sample tests measure the loop's join and
 * its loudness against the music.
 */
#include "run/EngineSound.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/SoundSynth.h"
#include "hud/FuelStages.h"
#include "menus/UpgradeEffects.h"
#include "run/VehicleController.h"
#include "scenes/RocketBuilder.h"
#include "scenes/Scenes.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::HeadlessBackend;
using engine::PlayerPrefs;
using game::FuelStages;
using game::UpgradeEffects;
using game::VehicleController;
using testing_support::GameFixture;

// Names both the clip a source plays and the .sound file the sample tests read.
constexpr const char* kClip = "engine_loop";

// The hum as the headless backend heard it in the last frame.
const HeadlessBackend::SourceState* Hum(const HeadlessBackend& backend) {
  for (const auto& source : backend.sources()) {
    if (source.clip == kClip) return &source;
  }
  return nullptr;
}

// The rocket built on three bare parts, with fuel and the sound setting on, at rest.
class EngineSoundTest : public GameFixture {
 protected:
  void SetUp() override {
    // With this top speed, a drive speed of 7.5 is full speed in the tests below.
    UpgradeEffects::TopDriveSpeed = 7.5f;
    FuelStages::FuelLeft = true;
    PlayerPrefs::TrySetInt(game::SoundEffectsKey, 1);
    Build([](engine::Scene& scene) {
      auto& part = scene.Create("Part");
      part.AddComponent<engine::Renderer>();
      game::BuildRocket(scene, part, part, part);
    });
  }

  // Volume and pitch of the hum after a frame.
  HeadlessBackend::SourceState Heard() {
    Step();
    const HeadlessBackend::SourceState* hum = Hum(backend_);
    EXPECT_NE(hum, nullptr);
    // Returned as a copy, so a reading can be compared with those of later frames.
    return hum ? *hum : HeadlessBackend::SourceState{};
  }
};

TEST_F(EngineSoundTest, ItLoopsFromTheFirstFrameAndIsHeardOnlyWithSoundOnAndFuelLeft) {
  const auto first = Heard();
  EXPECT_TRUE(first.playing);
  EXPECT_GT(first.volume, 0.0f);
  // Only a setting of exactly 1 turns the sound on; 2 and -1 are as silent as 0.
  const struct {
    const char* name;
    int setting;
    bool fuelLeft;
    bool audible;
  } cases[] = {
      {"on with fuel", 1, true, true},  {"off", 0, true, false},
      {"two", 2, true, false},          {"minus one", -1, true, false},
      {"out of fuel", 1, false, false}, {"off and out of fuel", 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::TrySetInt(game::SoundEffectsKey, c.setting);
    FuelStages::FuelLeft = c.fuelLeft;
    // Volume depends on speed, so silence is checked both at rest and at full speed.
    for (const float speed : {0.0f, 7.5f}) {
      VehicleController::DriveSpeed = speed;
      const auto hum = Heard();
      EXPECT_EQ(hum.volume > 0.0f, c.audible) << "at drive speed " << speed;
      EXPECT_TRUE(hum.playing) << "the loop runs on, silent, so it never restarts";
    }
  }
}

TEST_F(EngineSoundTest, ItRisesInPitchAndLoudnessWithTheDriveSpeed) {
  VehicleController::DriveSpeed = 0.0f;
  auto last = Heard();
  EXPECT_NEAR(last.pitch, 0.7f, 1e-4f);
  EXPECT_LT(last.volume, 0.5f) << "a quiet idle";
  // Each reading is compared with the one before, so pitch and volume must rise at every step and
  // not only from end to end.
  for (const float speed : {1.0f, 3.0f, 5.0f, 7.5f}) {
    SCOPED_TRACE(speed);
    VehicleController::DriveSpeed = speed;
    const auto hum = Heard();
    EXPECT_GT(hum.pitch, last.pitch);
    EXPECT_GT(hum.volume, last.volume);
    last = hum;
  }
  EXPECT_NEAR(last.pitch, 1.5f, 1e-4f);
  EXPECT_LE(last.volume, 1.0f);
  // 20 is well past the top speed of 7.5, and the pitch stays at exactly its top value.
  VehicleController::DriveSpeed = 20.0f;
  EXPECT_EQ(Heard().pitch, last.pitch) << "nothing beyond the top speed";
}

TEST_F(EngineSoundTest, APauseSilencesItUntilTheGameGoesOn) {
  VehicleController::DriveSpeed = 5.0f;
  const float driving = Heard().volume;
  engine::Time::SetTimeScale(0.0f);
  EXPECT_EQ(Heard().volume, 0.0f);
  engine::Time::SetTimeScale(1.0f);
  // Exactly the old volume after one frame: the hum comes back at once, without fading in.
  EXPECT_EQ(Heard().volume, driving);
}

TEST_F(EngineSoundTest, WithoutATopSpeedYetItIdles) {
  // A share of a top speed of 0 would be infinite or not a number; the hum has to fall back to its
  // idle pitch instead.
  UpgradeEffects::TopDriveSpeed = 0.0f;
  VehicleController::DriveSpeed = 3.0f;
  const auto hum = Heard();
  EXPECT_NEAR(hum.pitch, 0.7f, 1e-4f);
  EXPECT_TRUE(std::isfinite(hum.volume));
}

TEST_F(EngineSoundTest, TheRunSceneHumsOnceTheVehicleDrives) {
  game::RegisterScenes(scenes_);
  ASSERT_TRUE(engineRef().LoadScene(game::RunScene));
  // The vehicle sets its own drive speed in this scene, so it gets 120 frames to pick up speed.
  Step(120);
  const auto hum = Heard();
  EXPECT_TRUE(hum.playing);
  EXPECT_GT(VehicleController::DriveSpeed, 1.0f);
  EXPECT_GT(hum.pitch, 0.8f);
  EXPECT_GT(hum.volume, 0.0f);
}

// A file that cannot be opened gives an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Played round and round, the end runs into the start as smoothly as any two samples inside
// the loop follow each other, and its loudness keeps level across the join.
TEST(EngineLoopSoundTest, TheLoopJoinsWithoutAClickOrASwell) {
  const int rate = 44100;
  const engine::SynthesizedSound sound = engine::SynthesizeSound(
      ReadText(std::string(GAME_ASSET_DIR) + "/sounds/" + kClip + ".sound"), rate, 2);
  ASSERT_TRUE(sound.loop);
  const std::vector<float>& s = sound.samples;
  const std::size_t frames = s.size() / 2;
  ASSERT_GT(frames, std::size_t(rate)) << "long enough not to be heard repeating";
  // Samples alternate between the two channels. The frame number wraps, so at(frames, c) is the
  // first sample again, just as the loop plays it.
  const auto at = [&](std::size_t frame, int c) { return s[(frame % frames) * 2 + c]; };
  for (int c = 0; c < 2; ++c) {
    double largestStep = 0.0;
    for (std::size_t i = 1; i < frames; ++i) {
      largestStep = std::max(largestStep, double(std::abs(at(i, c) - at(i - 1, c))));
    }
    // The step over the join must stay under a quarter of the largest step inside: if that is
    // 0.08, the join may jump by less than 0.02.
    EXPECT_LT(std::abs(at(frames, c) - at(frames - 1, c)), 0.25 * largestStep) << "channel " << c;
  }
  const auto rms = [&](std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) sum += double(at(i, 0)) * at(i, 0);
    return std::sqrt(sum / double(count));
  };
  const std::size_t window = rate / 10;
  // A tenth of a second is 4410 frames: the last 2205 of the loop and, by wrapping, its first
  // 2205.
  const double acrossJoin = rms(frames - window / 2, window);
  const double whole = rms(0, frames);
  EXPECT_NEAR(acrossJoin, whole, 0.15 * whole);
}

// Root mean square of the clip in mono. Both clips are measured at the same rate, so their ratio
// is meaningful.
double ClipRms(const char* clip) {
  const engine::SynthesizedSound sound = engine::SynthesizeSound(
      ReadText(std::string(GAME_ASSET_DIR) + "/sounds/" + clip + ".sound"), 22050, 1);
  double sum = 0.0;
  for (const float sample : sound.samples) sum += double(sample) * sample;
  return std::sqrt(sum / double(sound.samples.size()));
}

// The hum is a bed under the run's music (which plays at full volume), not level with it.
TEST_F(EngineSoundTest, EvenAtTopSpeedItStaysSixDecibelsUnderTheMusic) {
  VehicleController::DriveSpeed = UpgradeEffects::TopDriveSpeed;
  // The source's volume scales the clip, so the product is the loudness that is heard.
  const double hum = Heard().volume * ClipRms(kClip);
  // Six decibels is a ratio of about 2, so the music must be at least about twice as strong as the
  // hum.
  EXPECT_GE(20.0 * std::log10(ClipRms("music_run") / hum), 6.0);
}

}  // namespace
