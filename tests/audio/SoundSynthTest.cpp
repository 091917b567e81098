/*
 * Renders short text descriptions with SynthesizeSound and measures the samples that come back:
 * length, peak, pitch, tone, panning, repeatability and how loops join. The helpers at the top
 * work on raw sample vectors, so the tests compare physical quantities and not stored recordings.
 * The last two tests put the game's own .sound files through the same measurements, checking
 * clicks, offset, duration and the balance of music against effects. Stereo samples are
 * interleaved, left first, and the helpers that take no channel count are meant for mono, apart
 * from the peak.
 */
#include "engine/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

// Covers the half-open range from `begin` to `end`, which must not be empty and must lie inside
// the samples, since neither is checked here.
double Rms(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
  double sum = 0.0;
  for (std::size_t i = begin; i < end; ++i) sum += double(samples[i]) * samples[i];
  return std::sqrt(sum / double(end - begin));
}

// The loudest stretch of `window` samples: how loud a short effect sounds while it plays.
double LoudestRms(const std::vector<float>& samples, std::size_t window) {
  // A sound shorter than the window is averaged over its own length, not diluted by silence that
  // isn't there.
  window = std::min(window, samples.size());
  double sum = 0.0, loudest = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    sum += double(samples[i]) * samples[i];
    // Keeps a running sum, so one pass is enough: with a window of 3, sample 0 leaves when sample
    // 3 enters. Until the window has filled, the sum holds fewer terms but is still divided by the
    // full window, so a partial stretch can't be overrated.
    if (i >= window) sum -= double(samples[i - window]) * samples[i - window];
    loudest = std::max(loudest, sum);
  }
  return std::sqrt(loudest / double(window));
}

// The largest jump between neighbouring samples of one channel, not counting the wrap-around.
float LargestStep(const std::vector<float>& samples, int channels, int channel) {
  float largest = 0.0f;
  // Starts at the channel's second frame, because each sample is compared with the one a frame
  // earlier: for channel 1 of 2 that is index 3 against index 1.
  for (std::size_t i = channel + channels; i < samples.size(); i += channels) {
    largest = std::max(largest, std::abs(samples[i] - samples[i - channels]));
  }
  return largest;
}

// Counts upward zero crossings per second, which equals the pitch only for a tone that crosses
// upward once per cycle. The window has to lie within the mono sound.
double MeasuredHz(const std::vector<float>& samples, int sampleRate, double from, double to) {
  const auto begin = static_cast<std::size_t>(from * sampleRate);
  const auto end = static_cast<std::size_t>(to * sampleRate);
  int rising = 0;
  for (std::size_t i = begin + 1; i < end; ++i) {
    if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ++rising;
  }
  return rising / (to - from);
}

// How much of the signal lives in its fast sample-to-sample changes: about 1.41 for white
// noise, lower when darker, higher when thinner.
double Brightness(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
  // Dividing change by level cancels the volume, so sounds normalised by different factors stay
  // comparable. In white noise neighbours are independent, so their difference has twice the
  // variance of one sample, and the root of 2 is 1.41.
  double change = 0.0, level = 0.0;
  for (std::size_t i = begin + 1; i < end; ++i) {
    change += std::pow(samples[i] - samples[i - 1], 2.0);
    level += double(samples[i]) * samples[i];
  }
  return std::sqrt(change / level);
}

TEST(SoundSynthTest, RejectsUnusableOutputFormats) {
  const char* beep = "voice\n";
  EXPECT_THROW(SynthesizeSound(beep, 0), std::runtime_error);
  EXPECT_THROW(SynthesizeSound(beep, -44100), std::runtime_error);
  EXPECT_THROW(SynthesizeSound(beep, 44100, 0), std::runtime_error);
  // The misspelt wave is deliberate: a faulty description has to surface as the same exception
  // type as a bad format.
  EXPECT_THROW(SynthesizeSound("voice\n  wave sqaure\n", 44100), std::runtime_error);
}

// `frames` is the length of one channel, so the sample vector holds frames times channels. `name`
// becomes part of the test's name and has to be unique, without spaces.
struct LengthCase {
  const char* name;
  const char* text;
  int sampleRate;
  int channels;
  std::size_t frames;
};

class SoundSynthLengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(SoundSynthLengthTest, RendersToTheExpectedLength) {
  const LengthCase& c = GetParam();
  const SynthesizedSound sound = SynthesizeSound(c.text, c.sampleRate, c.channels);
  EXPECT_EQ(sound.sampleRate, c.sampleRate);
  EXPECT_EQ(sound.channels, c.channels);
  EXPECT_EQ(sound.samples.size(), c.frames * c.channels);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoundSynthLengthTest,
    testing::Values(
        // A pluck lasts through its decay: attack 0.01 + decay 0.1.
        LengthCase{"Pluck", "voice\n  env 0.01 0.1 0 0.05\n", 8000, 1, 880},
        // A held voice lasts for its hold plus its release.
        LengthCase{"Held", "voice\n  env 0.01 0.1 0.5 0.2\n  hold 0.5\n", 8000, 1, 5600},
        LengthCase{"Delayed", "voice\n  env 0.01 0.1 0 0.05\n  at 0.25\n", 8000, 1, 2880},
        LengthCase{"LongestLayer", "voice\n  env 0 0.1 0 0\nvoice\n  env 0 0.3 0 0\n", 48000, 1,
                   14448},
        LengthCase{"ExplicitLength", "length 0.05\nvoice\n  env 0.01 1 0 0\n", 44100, 1, 2205},
        LengthCase{"Stereo", "voice\n  env 0.01 0.1 0 0.05\n", 8000, 2, 880},
        // A track ends when its last note has been released.
        LengthCase{"Track", "tempo 120\ninstrument a\n  env 0.01 0.1 0.5 0.25\ntrack a\n  C4:2\n",
                   8000, 1, 10000},
        // A loop lasts exactly as many beats as its longest track, tails wrapping round.
        LengthCase{"Loop", "tempo 120\nloop\ninstrument a\n  env 0.01 0.1 0.5 1\ntrack a\n  C4:8\n",
                   8000, 1, 32000},
        LengthCase{"LoopWithRests",
                   "tempo 140\nloop\ninstrument a\ntrack a\n  C4 r:5\ntrack a\n  r:3 E4:1/2\n",
                   44100, 2, 113400}),
    [](const testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

TEST(SoundSynthTest, NormalisesToThePeakWithoutClipping) {
  // Three layers at gain 10 add up far beyond full scale, so the peaks below can only be met by
  // scaling the finished mix.
  const std::string loud =
      "voice\n  wave square\n  gain 10\n  env 0 0.2 0 0\n"
      "voice\n  wave saw\n  pitch 300\n  gain 10\n  env 0 0.2 0 0\n"
      "voice\n  wave noise\n  gain 10\n  env 0 0.2 0 0\n";
  const struct {
    // With no peak line the expected level is 0.8.
    const char* setting;
    float peak;
  } cases[] = {{"", 0.8f}, {"peak 0.3\n", 0.3f}, {"peak 1\n", 1.0f}};
  for (const auto& c : cases) {
    for (const int channels : {1, 2}) {
      const SynthesizedSound sound = SynthesizeSound(c.setting + loud, 22050, channels);
      EXPECT_NEAR(Peak(sound.samples), c.peak, 1e-6) << c.setting << channels;
      // Exact, unlike the check above, whose tolerance would let a peak of 1 overshoot slightly.
      for (const float sample : sound.samples) ASSERT_LE(std::abs(sample), 1.0f);
    }
  }
}

TEST(SoundSynthTest, PlaysTheWrittenPitch) {
  // Full sustain keeps the level constant after the first 20 ms, so the measured window sees a
  // steady tone.
  const std::string held = "  env 0.01 0.01 1 0.01\n";
  const std::string second = held + "  hold 1\n";
  // Transpose counts semitones and detune counts cents, so 12 doubles the pitch and -1200 halves
  // it. In the last case the note replaces the glide's start but keeps its ratio: 100 -> 200
  // played on A4 runs from 440 to 880. At tempo 60 a one-beat note lasts a second, long enough for
  // the window.
  const struct {
    std::string text;
    double hz;
  } cases[] = {
      {"voice\n  pitch A4\n" + second, 440.0},
      {"voice\n  pitch 1000\n" + second, 1000.0},
      {"voice\n  wave triangle\n  pitch C5\n" + second, 523.25},
      {"voice\n  wave saw\n  pitch 300\n  lowpass 1000\n" + second, 300.0},
      {"voice\n  pitch A4\n  transpose 12\n" + second, 880.0},
      {"voice\n  pitch A4\n  detune -1200\n" + second, 220.0},
      {"voice\n  pitch 200 -> 800 0.2\n" + second, 800.0},  // measured after the glide
      {"tempo 60\ninstrument a\n" + held + "track a\n  E5:1\n", 659.26},
      {"tempo 60\ninstrument a\n" + held + "pattern p\n  A4\ntrack a\n  @p-12\n", 220.0},
      {"tempo 60\ninstrument a\n  pitch 100 -> 200 0.1\n" + held + "track a\n  A4:1\n", 880.0},
  };
  for (const auto& c : cases) {
    const SynthesizedSound sound = SynthesizeSound(c.text, 44100);
    // The window of 0.65 s can miscount by up to one crossing, or 1 / 0.65 = 1.54 Hz, which the
    // tolerance of 2 Hz covers. It opens at 0.3 s, after the longest glide.
    EXPECT_NEAR(MeasuredHz(sound.samples, 44100, 0.3, 0.95), c.hz, 2.0) << c.text;
  }
}

TEST(SoundSynthTest, HighSquareNotesStayFreeOfHarshAliasing) {
  // A 3 kHz square has only seven harmonics below Nyquist at 44.1 kHz; a naive one folds
  // the rest back as inharmonic whine worth about -13 dB of its power.
  const int rate = 44100;
  const double hz = 3000.0;
  const SynthesizedSound sound =
      SynthesizeSound("voice\n  wave square\n  pitch 3000\n  env 0 0 1 0\n  hold 1.2\n", rate);
  const std::size_t begin = rate / 10, count = rate;  // one second: bins are orthogonal
  double total = 0.0, harmonic = 0.0;
  for (std::size_t i = 0; i < count; ++i) total += std::pow(sound.samples[begin + i], 2.0);
  // Runs through n = 7, as 7 * 3000 = 21000 lies below 22050 and 24000 doesn't.
  for (int n = 1; n * hz < rate / 2.0; ++n) {
    // Correlating with both cosine and sine makes the result independent of the harmonic's phase.
    double re = 0.0, im = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
      const double angle = 2.0 * std::numbers::pi * n * hz * double(begin + i) / rate;
      re += sound.samples[begin + i] * std::cos(angle);
      im += sound.samples[begin + i] * std::sin(angle);
    }
    // A sine of amplitude A gives re * re + im * im = (A * count / 2) squared, so this term is A *
    // A * count / 2, the same sum of squares that `total` collects. The two can therefore be
    // subtracted directly.
    harmonic += 2.0 * (re * re + im * im) / double(count);
  }
  // What lies outside the harmonics must stay under about 0.3 percent of the power.
  EXPECT_LT(10.0 * std::log10((total - harmonic) / total), -25.0);
}

TEST(SoundSynthTest, FiltersShapeTheTone) {
  const int rate = 44100;
  const auto brightness = [&](const std::string& filter) {
    const SynthesizedSound sound =
        SynthesizeSound("voice\n  wave noise\n  env 0 0 1 0\n  hold 0.5\n" + filter, rate);
    // Measures from 0.1 s to 0.5 s, past the onset and within the hold.
    return Brightness(sound.samples, rate / 10, rate / 2);
  };
  const double plain = brightness("");
  EXPECT_NEAR(plain, std::sqrt(2.0), 0.05);
  EXPECT_LT(brightness("  lowpass 500\n"), 0.25 * plain);
  EXPECT_GT(brightness("  highpass 12000\n"), 1.2 * plain);

  const SynthesizedSound opening = SynthesizeSound(
      "voice\n  wave noise\n  env 0 0 1 0\n  hold 1\n  lowpass 200 -> 8000 1\n", rate);
  // The cutoff rises for the whole second, so the stretch near the end must be over three times as
  // bright as the one near the start.
  EXPECT_LT(3.0 * Brightness(opening.samples, rate / 20, rate / 5),
            Brightness(opening.samples, rate * 4 / 5, rate * 19 / 20));
}

TEST(SoundSynthTest, PansAcrossStereoChannels) {
  // Returns each channel's sum of squares, with no mean or root taken. That is enough here because
  // both channels have the same length and are only compared with each other.
  const auto channelRms = [](const char* text) {
    const SynthesizedSound sound = SynthesizeSound(text, 8000, 2);
    double left = 0.0, right = 0.0;
    for (std::size_t i = 0; i < sound.samples.size(); i += 2) {
      left += sound.samples[i] * sound.samples[i];
      right += sound.samples[i + 1] * sound.samples[i + 1];
    }
    return std::pair(left, right);
  };
  const auto [leftOnly, silentRight] = channelRms("voice\n  pan -1\n");
  EXPECT_GT(leftOnly, 0.0);
  EXPECT_NEAR(silentRight, 0.0, 1e-6 * leftOnly);
  const auto [centreLeft, centreRight] = channelRms("voice\n");
  EXPECT_NEAR(centreLeft, centreRight, 1e-6 * centreLeft);
}

TEST(SoundSynthTest, RendersDeterministically) {
  const std::string noisy =
      "voice\n  wave noise\n  crush 3000\n  lowpass 2000 -> 400 0.2\n  env 0.01 0.3 0 0\n"
      "instrument hat\n  wave noise\n  env 0.001 0.05 0 0\ntrack hat\n  x:1/4 x x x\n";
  const SynthesizedSound first = SynthesizeSound(noisy, 44100, 2);
  const SynthesizedSound second = SynthesizeSound(noisy, 44100, 2);
  // Compares every sample exactly; a tolerance would hide noise that differs slightly between
  // renders.
  EXPECT_EQ(first.samples, second.samples);
  EXPECT_NE(SynthesizeSound("seed 2\n" + noisy, 44100, 2).samples, first.samples);
}

TEST(SoundSynthTest, CutSoundsFadeOutInsteadOfClicking) {
  // The voice would hold for 1 s but the length cuts it at 0.1 s, in the middle of a full-level
  // square wave.
  const SynthesizedSound sound =
      SynthesizeSound("length 0.1\nvoice\n  wave square\n  env 0.01 0 1 0\n  hold 1\n", 44100);
  ASSERT_EQ(sound.samples.size(), 4410u);
  EXPECT_LT(std::abs(sound.samples.back()), 0.01f);
  // Still loud around 23 to 45 ms, so the quiet last sample comes from a fade near the end and not
  // from a weak sound.
  EXPECT_GT(Rms(sound.samples, 1000, 2000), 0.5);
}

// Whatever still rings at the end of a loop must carry on at its start, exactly as when a
// performance of the same notes keeps going: the loop then equals its own second time round.
TEST(SoundSynthTest, LoopsJoinLikeAContinuousPerformance) {
  // Both patterns last 4 beats, or 4 s at this tempo. The pad's chord is released at 3 s and rings
  // for 2.5 s more, so its last 1.5 s has to wrap into the loop's start.
  const std::string parts =
      "tempo 60\n"
      "instrument pad\n  wave saw\n  lowpass 800\n  env 0.05 0.3 0.7 2.5\n"
      "instrument pluck\n  wave triangle\n  env 0.002 0.6 0 0.1\n"
      "pattern chords\n  C3+G3:3 r:1\n"
      "pattern tune\n  r:1/2 E4:1/2 G4:1 C5:1 D5:1\n";
  const SynthesizedSound loop =
      SynthesizeSound(parts + "loop\ntrack pad\n  @chords\ntrack pluck\n  @tune\n", 8000);
  // Without `loop` the notes are simply played twice, so the second pass starts at sample 32000
  // with the first pass's tails still sounding.
  const SynthesizedSound twice =
      SynthesizeSound(parts + "track pad\n  @chords*2\ntrack pluck\n  @tune*2\n", 8000);
  ASSERT_TRUE(loop.loop);
  ASSERT_EQ(loop.samples.size(), 32000u);  // four beats at 60 per minute

  // Both are normalised, each to its own peak, so compare shapes.
  const std::size_t n = loop.samples.size();
  // cross / power is the least-squares factor that brings the second pass to the loop's volume.
  // Any difference left after that scaling is one of shape.
  double cross = 0.0, power = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    cross += double(loop.samples[i]) * twice.samples[n + i];
    power += double(twice.samples[n + i]) * twice.samples[n + i];
  }
  const double scale = cross / power;
  for (std::size_t i = 0; i < n; ++i) {
    ASSERT_NEAR(loop.samples[i], scale * twice.samples[n + i], 1e-4) << "sample " << i;
  }
  EXPECT_GT(std::abs(loop.samples[0]), 0.01f);  // the pad's release really did wrap round
  // The jump across the join may be no larger than one the waveform makes anyway, so it can't
  // stand out as a click.
  EXPECT_LE(std::abs(loop.samples[n - 1] - loop.samples[0]), LargestStep(loop.samples, 1, 0));
}

// ---- the game's own sound files ---------------------------------------------------------

std::string ReadText(const std::filesystem::path& path) {
  // A file that can't be opened yields an empty string here, not an exception.
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

const std::filesystem::path kSoundDir = std::filesystem::path(GAME_ASSET_DIR) / "sounds";

std::vector<std::filesystem::path> SoundFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(kSoundDir)) {
    if (entry.path().extension() == ".sound") files.push_back(entry.path());
  }
  // Directory order is unspecified, so sorting keeps the test's order the same everywhere.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(GameSoundsTest, EveryFileRendersCleanly) {
  const int rate = 44100;
  const auto files = SoundFiles();
  ASSERT_FALSE(files.empty()) << kSoundDir;
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    SynthesizedSound sound;
    ASSERT_NO_THROW(sound = SynthesizeSound(ReadText(path), rate, 2));
    ASSERT_GT(sound.samples.size(), 0u);
    for (const float sample : sound.samples) {
      ASSERT_TRUE(std::isfinite(sample));
      ASSERT_LE(std::abs(sample), 1.0f);
    }
    EXPECT_GT(Peak(sound.samples), 0.1f);
    double mean = 0.0;
    for (const float sample : sound.samples) mean += sample;
    // The mean is taken over both channels together and should stay close to zero.
    EXPECT_LT(std::abs(mean / double(sound.samples.size())), 0.005) << "DC offset";
    for (int c = 0; c < 2; ++c) {
      const float first = sound.samples[c];
      const float last = sound.samples[sound.samples.size() - 2 + c];
      // A loop may start and end at any level as long as the join is no rougher than the sound
      // itself. A sound played once must begin and end near silence in each channel.
      if (sound.loop) {
        EXPECT_LE(std::abs(last - first), LargestStep(sound.samples, 2, c)) << "loop join";
      } else {
        EXPECT_LT(std::abs(first), 1e-3f) << "starts with a click";
        EXPECT_LT(std::abs(last), 1e-3f) << "ends with a click";
      }
    }
  }
}

TEST(GameSoundsTest, EachClipHasItsLengthAndLoudness) {
  const struct {
    const char* name;
    double shortest, longest;  // seconds
    bool loop;
  } clips[] = {
      {"landing", 0.2, 1.5, false},     {"flip", 0.1, 0.6, false},
      {"hit_0", 0.05, 0.8, false},      {"hit_1", 0.05, 0.8, false},
      {"hit_2", 0.05, 0.8, false},      {"hit_3", 0.05, 0.8, false},
      {"hit_4", 0.05, 0.8, false},      {"hit_5", 0.05, 0.8, false},
      {"crash", 0.3, 2.0, false},       {"tick", 0.005, 0.02, false},
      {"new_best", 0.8, 3.0, false},    {"click", 0.01, 0.15, false},
      {"music_menu", 20.0, 40.0, true}, {"music_run", 20.0, 40.0, true},
  };
  const int rate = 44100;
  // The extremes start where any real value replaces them: levels can't fall below 0, and an
  // effect's can't exceed 1.
  double loudestMusic = 0.0, quietestEffect = 1.0;
  for (const auto& clip : clips) {
    SCOPED_TRACE(clip.name);
    const auto path = kSoundDir / (std::string(clip.name) + ".sound");
    ASSERT_TRUE(std::filesystem::exists(path));
    const SynthesizedSound sound = SynthesizeSound(ReadText(path), rate);
    // Dividing by the rate alone gives seconds because the default output is mono.
    const double seconds = double(sound.samples.size()) / rate;
    EXPECT_GE(seconds, clip.shortest);
    EXPECT_LE(seconds, clip.longest);
    EXPECT_EQ(sound.loop, clip.loop);
    if (clip.loop) {
      loudestMusic = std::max(loudestMusic, Rms(sound.samples, 0, sound.samples.size()));
    } else if (std::string(clip.name) != "tick") {
      EXPECT_GT(Peak(sound.samples), 0.5f);
      // The window is 2205 samples, or 50 ms, so an effect counts by its strongest moment while
      // music counts by its average over the whole loop.
      quietestEffect = std::min(quietestEffect, LoudestRms(sound.samples, rate / 20));
    }
  }
  // Music sits under the effects, so every effect can be heard over it.
  EXPECT_LT(loudestMusic, quietestEffect);
}

}  // namespace
}  // namespace engine
