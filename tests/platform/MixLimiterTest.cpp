// SPDX-License-Identifier: MIT
#include "engine/platform/sdl/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::sdl::MixLimiter;

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979;

// Stereo samples of `seconds`: the left channel is `wave` of the time in seconds, the right its
// opposite.
std::vector<float> Stereo(double seconds, const std::function<float(double)>& wave) {
  std::vector<float> samples;
  for (int frame = 0; frame < static_cast<int>(seconds * kRate); ++frame) {
    const float value = wave(static_cast<double>(frame) / kRate);
    samples.push_back(value);
    samples.push_back(-value);
  }
  return samples;
}

// The samples through a fresh limiter, in the uneven stretches a mixer hands over.
std::vector<float> Limited(std::vector<float> samples) {
  MixLimiter limiter(kRate, 2);
  const std::size_t stretches[] = {2048, 7, 512, 1};
  for (std::size_t at = 0, i = 0; at < samples.size(); ++i) {
    const std::size_t count = std::min(stretches[i % 4] * 2, samples.size() - at);
    limiter.Process(samples.data() + at, count);
    at += count;
  }
  return samples;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

float Sine(double hertz, double t) {
  return static_cast<float>(std::sin(2.0 * kPi * hertz * t));
}

TEST(MixLimiterTest, AMixUnderTheCeilingComesOutUntouchedOnlyDelayed) {
  const struct {
    const char* name;
    float level;
  } cases[] = {{"one effect at its peak", 0.8f}, {"right at the ceiling", MixLimiter::kCeiling}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> mix = Stereo(0.5, [&](double t) { return c.level * Sine(440, t); });
    const std::vector<float> out = Limited(mix);
    const std::size_t delay = MixLimiter(kRate, 2).lookAhead() * 2;
    for (std::size_t i = 0; i < delay; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    for (std::size_t i = delay; i < out.size(); ++i) ASSERT_EQ(out[i], mix[i - delay]) << i;
  }
}

// Forty full-scale tones of seven pitches, none in step with another.
float FortyTones(double t) {
  float sum = 0.0f;
  for (int i = 0; i < 40; ++i) sum += Sine(110.0 * (1 + i % 7), t + i * 0.0013);
  return sum;
}

float BurstOutOfSilence(double t) {
  return t < 0.25 ? 0.0f : 8.0f * Sine(60, t);
}

// A full-scale sample every 300 frames, silence between.
float Clicks(double t) {
  return static_cast<int>(t * kRate) % 300 == 0 ? 1.0f : 0.0f;
}

// However many sounds stack, and however suddenly, nothing comes out over the ceiling; and the
// mix is turned down only as far as it must be, not made timid.
TEST(MixLimiterTest, StackedFullScaleSoundsNeverComeOutOverTheCeiling) {
  const struct {
    const char* name;
    float (*wave)(double);
  } cases[] = {{"forty full-scale tones at once", FortyTones},
               {"a burst at eight times full scale out of silence", BurstOutOfSilence},
               {"full-scale clicks, one frame each", Clicks}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> out = Limited(Stereo(1.0, c.wave));
    EXPECT_LE(Peak(out), MixLimiter::kCeiling + 1e-6f) << "at most a rounding over";
    EXPECT_GT(Peak(out), 0.97f * MixLimiter::kCeiling);
  }
}

// The gain is seen on a steady level: down in a ramp the length of the look-ahead, never a
// step, for a burst, and back to full within half a second of its end.
TEST(MixLimiterTest, TheGainRampsDownBeforeAStackAndComesBackAfterIt) {
  const auto level = [](double t) { return t >= 0.5 && t < 0.6 ? 2.0f : 0.5f; };
  const std::vector<float> out = Limited(Stereo(1.5, level));
  const std::size_t delay = MixLimiter(kRate, 2).lookAhead();
  std::vector<float> gains;
  for (std::size_t frame = delay; frame < out.size() / 2; ++frame) {
    gains.push_back(out[2 * frame] / level(static_cast<double>(frame - delay) / kRate));
  }
  const float lowest = *std::min_element(gains.begin(), gains.end());
  EXPECT_NEAR(lowest, MixLimiter::kCeiling / 2.0f, 1e-4f);
  for (std::size_t i = 1; i < gains.size(); ++i) {
    ASSERT_LE(std::abs(gains[i] - gains[i - 1]), 1.0f / static_cast<float>(delay) + 1e-5f) << i;
  }
  EXPECT_EQ(gains[static_cast<std::size_t>(0.49 * kRate)], 1.0f) << "untouched before";
  EXPECT_GT(gains[static_cast<std::size_t>(1.1 * kRate)], 0.99f) << "back after 0.5 s";
}

}  // namespace
