// SPDX-License-Identifier: MIT
#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/sdl/MixLimiter.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "tests/platform/AudioTestSupport.h"
#include "tests/platform/ScopedEnvironment.h"
#include "tests/platform/TempFolder.h"

namespace {

using engine::sdl::MixLimiter;
using engine::sdl::SdlAudio;
using platform_tests::ScopedEnvironment;
using platform_tests::TempFolder;
using platform_tests::WaitUntilMade;

// A tone that reaches full scale, and an effect at the level effects are made at.
constexpr const char* kFullScale = "peak 1\nvoice\n  pitch 220\n  env 0.005 0.3 0 0.05\n";
constexpr const char* kEffect = "peak 0.8\nvoice\n  pitch 150\n  env 0.005 0.3 0 0.05\n";

// The loudest sample the device is handed while one-shots of a clip play at once, taken from
// SDL's disk driver, which writes the mixer's float samples to a file in real time.
float LoudestHeard(const char* clip, int shots) {
  TempFolder folder;
  folder.Write("sounds/full.sound", kFullScale);
  folder.Write("sounds/effect.sound", kEffect);
  const std::string file = (folder.path() / "heard.raw").string();
  const ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
  const ScopedEnvironment output("SDL_DISKAUDIOFILE", file.c_str());
  {
    SdlAudio audio(folder.path());
    if (!audio.available() || !WaitUntilMade(audio, {clip})) return NAN;
    int channel = -1;
    for (int shot = 0; shot < shots; ++shot) channel = audio.PlayOneShot(clip, 1.0f);
    // The clips last 0.35 s; the device reads them in real time.
    for (int wait = 0; wait < 300 && audio.Channel(channel).playing; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::ifstream heard(file, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(heard), {}};
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::copy(bytes.begin(), bytes.begin() + samples.size() * sizeof(float),
            reinterpret_cast<char*>(samples.data()));
  float loudest = 0.0f;
  for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
  return loudest;
}

// SDL's mixer adds its channels: without a limit, stacked effects would clip.
TEST(SdlAudioMixTest, StackedOneShotsStayUnderFullScaleAndOneKeepsItsLevel) {
  const struct {
    const char* name;
    const char* clip;
    int shots;
    float lowest, highest;
  } cases[] = {
      {"one effect", "effect", 1, 0.79f, 0.81f},
      {"every one-shot channel at full scale", "full", SdlAudio::kOneShotChannels,
       0.95f * MixLimiter::kCeiling, MixLimiter::kCeiling + 1e-6f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const float loudest = LoudestHeard(c.clip, c.shots);
    if (std::isnan(loudest)) GTEST_SKIP() << "no disk audio driver";
    EXPECT_GE(loudest, c.lowest);
    EXPECT_LE(loudest, c.highest);
  }
}

}  // namespace
