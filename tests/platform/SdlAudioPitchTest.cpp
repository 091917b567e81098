#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "tests/platform/AudioTestSupport.h"
#include "tests/platform/ScopedEnvironment.h"
#include "tests/platform/TempFolder.h"

namespace {

using namespace engine;
using engine::sdl::SdlAudio;
using engine::sdl::SourceReader;
using platform_tests::ScopedEnvironment;
using platform_tests::TempFolder;
using platform_tests::WaitUntilMade;

// Whole numbers, so that every sample the reader interpolates or eases is exact.
using Samples = std::vector<float>;

// What the reader writes over a mixer buffer already holding `given`.
Samples Read(SourceReader& reader, Samples given) {
  reader.Fill(given.data(), given.size());
  return given;
}

TEST(SourceReaderTest, ReadsTheClipAtItsPitchBetweenItsSamples) {
  const Samples ramp{0, 100, 200, 300};
  const struct {
    const char* name;
    float pitch;
    bool loop;
    Samples heard;  // ten frames from the start
  } cases[] = {
      {"half speed, round the loop", 0.5f, true, {0, 50, 100, 150, 200, 250, 300, 150, 0, 50}},
      {"double speed, round the loop", 2.0f, true, {0, 200, 0, 200, 0, 200, 0, 200, 0, 200}},
      {"one and a half", 1.5f, true, {0, 150, 300, 50, 200, 150, 100, 250, 0, 150}},
      {"half speed, then silence", 0.5f, false, {0, 50, 100, 150, 200, 250, 300, 150, 0, 0}},
      {"double speed, then silence", 2.0f, false, {0, 200, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SourceReader reader;
    reader.Start(ramp.data(), ramp.size(), 1, c.loop, 1.0f);
    reader.SetPitch(c.pitch);
    EXPECT_EQ(Read(reader, Samples(10, 9999)), c.heard);
  }
}

TEST(SourceReaderTest, KeepsEachChannelOfAFrameApart) {
  const Samples stereo{0, -1000, 100, -900, 200, -800};
  SourceReader reader;
  reader.Start(stereo.data(), 3, 2, true, 1.0f);
  reader.SetPitch(0.5f);
  EXPECT_EQ(Read(reader, Samples(6, 0)), (Samples{0, -1000, 50, -950, 100, -900}));
  EXPECT_DOUBLE_EQ(reader.position(), 1.5);
}

// Until its pitch changes a source sounds exactly as the mixer plays it; from then on the reader
// carries on from the very frame the mixer had reached, and wraps round with the loop.
TEST(SourceReaderTest, AtPitchOneItKeepsStepWithTheMixerSoAChangeCarriesOnSmoothly) {
  const Samples ramp{0, 100, 200, 300, 400};
  SourceReader reader;
  reader.Start(ramp.data(), ramp.size(), 1, true, 1.0f);
  const Samples mixed{0, 100, 200};
  EXPECT_EQ(Read(reader, mixed), mixed);
  EXPECT_DOUBLE_EQ(reader.position(), 3.0);
  reader.SetPitch(2.0f);
  EXPECT_EQ(Read(reader, Samples(4, 0)), (Samples{300, 0, 200, 400}));
  reader.SetPitch(1.0f);
  EXPECT_EQ(Read(reader, Samples(2, 0)), (Samples{100, 200})) << "now the reader's own pace";
}

// A sound cut or raised all at once would click: the level moves over about 12 ms instead,
// whatever stretches the mixer asks for.
TEST(SourceReaderTest, AChangeOfVolumeIsEasedInAStraightLine) {
  const Samples level(4, 10000);
  SourceReader reader;
  reader.Start(level.data(), level.size(), 1, true, 1.0f);
  EXPECT_EQ(Read(reader, level), level) << "untouched at full volume";
  reader.SetVolume(0.0f);
  Samples heard;
  for (int stretch = 0; stretch < 200; ++stretch) {
    const Samples part = Read(reader, Samples(3, 10000));
    heard.insert(heard.end(), part.begin(), part.end());
  }
  for (std::size_t i = 1; i < heard.size(); ++i) {
    ASSERT_LE(heard[i], heard[i - 1]) << i;
    ASSERT_LE(heard[i - 1] - heard[i], 20) << i;
  }
  EXPECT_GT(heard[400], 1000);  // still on its way down after 9 ms
  EXPECT_EQ(heard[520], 0);
  EXPECT_EQ(reader.volume(), 0.0f);
  reader.SetVolume(0.5f);
  EXPECT_EQ(Read(reader, Samples(600, 10000)).back(), 5000);
}

TEST(SourceReaderTest, UnplayableSettingsAreKeptInBounds) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const struct {
    float asked, pitch, volume;
  } cases[] = {
      {0.0f, 0.1f, 0.0f},    {-2.0f, 0.1f, 0.0f}, {100.0f, 4.0f, 1.0f},
      {0.75f, 0.75f, 0.75f}, {kNaN, 1.0f, 0.0f},  {kInfinity, 4.0f, 1.0f},
  };
  for (const auto& c : cases) {
    SourceReader reader;
    reader.SetPitch(c.asked);
    reader.SetVolume(c.asked);
    EXPECT_EQ(reader.pitch(), c.pitch) << c.asked;
    EXPECT_EQ(reader.volume(), c.volume) << c.asked;
  }
}

// A long tone and a short one, both made for looping.
constexpr const char* kLongTone =
    "voice\n  wave sine\n  pitch 440\n  env 0.01 0.1 0.5 0.1\n  hold 20\n";
constexpr const char* kShortLoop = "loop\nlength 0.05\nvoice\n  wave sine\n  pitch 400\n  hold 1\n";

class SdlAudioPitchTest : public ::testing::Test {
 protected:
  SdlAudioPitchTest() {
    assets_.Write("sounds/tone.sound", kLongTone);
    assets_.Write("sounds/short.sound", kShortLoop);
  }

  void SetUp() override {
    audio_.emplace(assets_.path());
    if (!audio_->available()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    ASSERT_TRUE(WaitUntilMade(*audio_, {"tone", "short"}))
        << "the clips are made in the background";
  }

  // The source channel of a clip, or -1.
  int ChannelOf(const std::string& clip) const {
    for (int channel = SdlAudio::kOneShotChannels;
         channel < SdlAudio::kOneShotChannels + SdlAudio::kSourceChannels; ++channel) {
      if (audio_->Channel(channel).playing && audio_->Channel(channel).clip == clip) return channel;
    }
    return -1;
  }

  // Lets the device play until a channel has read a stretch of its clip; false after 5 s.
  bool PlayFor(int channel, double seconds) const {
    for (int wait = 0; wait < 500; ++wait) {
      if (audio_->Channel(channel).seconds >= seconds) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  static void Loop(AudioSource& source, const char* clip, float pitch) {
    source.clip = LoadAudioClip(clip);
    source.loop = true;
    source.pitch = pitch;
    source.Play();
  }

  ScopedEnvironment driver_{"SDL_AUDIODRIVER", "dummy"};
  TempFolder assets_;
  std::optional<SdlAudio> audio_;
};

TEST_F(SdlAudioPitchTest, ASourceAtDoublePitchGetsThroughItsClipTwiceAsFast) {
  AudioSource music, hum;
  Loop(music, "tone", 1.0f);
  audio_->SyncSources({&music});
  Loop(hum, "tone", 2.0f);
  audio_->SyncSources({&music, &hum});
  const int musicChannel = SdlAudio::kOneShotChannels;
  const int humChannel = SdlAudio::kOneShotChannels + 1;
  ASSERT_EQ(ChannelOf("tone"), musicChannel);
  ASSERT_TRUE(audio_->Channel(humChannel).playing);
  EXPECT_EQ(audio_->Channel(humChannel).pitch, 2.0f);
  EXPECT_EQ(audio_->Channel(musicChannel).pitch, 1.0f);

  ASSERT_TRUE(PlayFor(musicChannel, 0.5));
  audio_->SetPaused(true);  // both stand still while they are compared
  const double musicRead = audio_->Channel(musicChannel).seconds;
  const double humRead = audio_->Channel(humChannel).seconds;
  // The hum may have started a device buffer after the music, and a buffer may have been on its
  // way between the two readings.
  EXPECT_NEAR(humRead, 2.0 * musicRead, 0.15);
}

TEST_F(SdlAudioPitchTest, ThePitchFollowsTheSourceEveryFrameAndTheLoopGoesRound) {
  AudioSource hum;
  Loop(hum, "short", 0.7f);
  audio_->SyncSources({&hum});
  const int channel = ChannelOf("short");
  ASSERT_GE(channel, SdlAudio::kOneShotChannels);
  for (const float pitch : {1.5f, 0.9f, 1.2f}) {
    hum.pitch = pitch;
    audio_->SyncSources({&hum});
    EXPECT_EQ(audio_->Channel(channel).pitch, pitch);
    EXPECT_EQ(ChannelOf("short"), channel) << "the loop goes on, not from its start";
  }
  // Round the 0.05 s loop many times: the reading stays inside it.
  const auto start = std::chrono::steady_clock::now();
  double latest = 0.0;
  int wraps = 0;
  while (wraps < 3 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    const double read = audio_->Channel(channel).seconds;
    EXPECT_GE(read, 0.0);
    EXPECT_LT(read, 0.05);
    wraps += read < latest;
    latest = read;
    std::this_thread::sleep_for(std::chrono::milliseconds(7));
  }
  EXPECT_GE(wraps, 3);
  EXPECT_TRUE(audio_->Channel(channel).playing);
}

}  // namespace
