/*
 * Turns a parsed sound description into mixed samples. The constructor expands voices and track
 * notes into one flat list of strikes, then fixes the frame count, in that order because the
 * length may depend on when the last strike ends. Render mixes strikes in list order, picking up
 * where the previous call stopped, and Finish fades a cut end, normalises and hands the samples
 * over.
 */
#include "engine/audio/SoundSynthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "engine/audio/SynthRender.h"

namespace engine {

namespace {

// A sound cut short by an explicit length fades out over this long instead of clicking.
constexpr double kCutFadeSeconds = 0.005;

// Scrambles the description's seed with a strike's index, so strikes get differing seeds that do
// not depend on how Render is split into calls. Adding a voice or note early in the list shifts
// the index, and so the seed, of those after it.
std::uint32_t MixSeed(std::uint32_t seed, std::uint64_t index) {
  std::uint64_t z = seed + 0x9e3779b97f4a7c15ull * (index + 1);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return static_cast<std::uint32_t>(z ^ (z >> 31));
}

// Pan counts in stereo alone: -1 gives gains 1 and 0, and 0 gives about 0.707 on both sides. Other
// channel counts get the voice at full gain in every channel.
std::vector<float> PanGains(double pan, int channels) {
  if (channels != 2) return std::vector<float>(channels, 1.0f);
  const double angle = (pan + 1.0) * std::numbers::pi / 4.0;  // constant power
  return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

void Normalize(std::vector<float>& samples, double peak) {
  float loudest = 0.0f;
  for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
  // Silence has no peak to scale by, and dividing by it would fill the samples with NaN.
  if (loudest == 0.0f) return;
  const float scale = static_cast<float>(peak) / loudest;
  for (float& sample : samples) sample = std::clamp(sample * scale, -1.0f, 1.0f);
}

}  // namespace

SoundSynthesis::SoundSynthesis(std::string_view description, int sampleRate, int channels) {
  if (sampleRate < 1000 || sampleRate > 384000) {
    throw std::runtime_error("sample rate " + std::to_string(sampleRate) + " is not supported");
  }
  if (channels < 1 || channels > 8) {
    throw std::runtime_error("channel count " + std::to_string(channels) + " is not supported");
  }
  description_ = ParseSynthDescription(description);
  sound_.sampleRate = sampleRate;
  sound_.channels = channels;
  sound_.loop = description_.loop;
  CollectStrikes();
  frameCount_ = FrameCount();
}

void SoundSynthesis::CollectStrikes() {
  const auto add = [&](const SynthVoice& voice, double frequency, double start, double gate) {
    const std::uint32_t seed = MixSeed(description_.seed, strikes_.size());
    // Holds a pointer into description_, whose voice lists must not grow or shrink from here on.
    strikes_.push_back(Strike{&voice, frequency, start + voice.start, gate, seed});
  };
  for (const SynthVoice& voice : description_.voices) {
    add(voice, 0.0, 0.0, voice.hold.value_or(voice.envelope.AttackDecay()));
  }
  const double secondsPerBeat = 60.0 / description_.tempo;
  for (const SynthTrack& track : description_.tracks) {
    const SynthInstrument& instrument = description_.instruments[track.instrument];
    for (const SynthNote& note : track.notes) {
      for (const double pitch : note.pitches) {
        for (const SynthVoice& voice : instrument.voices) {
          // At tempo 120 a beat is 0.5 s, so a two-beat note at beat 3 starts at 1.5 s with a gate
          // of 1 s.
          add(voice, pitch, note.beat * secondsPerBeat, note.beats * secondsPerBeat);
        }
      }
    }
  }
}

// Loops last exactly as long as their longest track, so the beat carries on across the join.
std::size_t SoundSynthesis::FrameCount() const {
  const int sampleRate = sound_.sampleRate;
  if (description_.length) {
    return std::max<std::size_t>(1, std::lround(*description_.length * sampleRate));
  }
  double beats = 0.0;
  for (const SynthTrack& track : description_.tracks) beats = std::max(beats, track.beats);
  if (description_.loop && beats > 0.0) {
    // Four beats at tempo 120 and 44100 Hz make 88200 frames. The floor of one frame keeps the
    // wrap in MixStrike from dividing by zero.
    return std::max<std::size_t>(1, std::lround(beats * 60.0 / description_.tempo * sampleRate));
  }
  double end = 0.0;
  for (const Strike& strike : strikes_) end = std::max(end, strike.End());
  return std::max<std::size_t>(1, FramesFor(end, sampleRate));
}

// The samples are made when rendering begins, so that a synthesis waiting its turn holds only
// its notes.
bool SoundSynthesis::Render(std::size_t notes) {
  if (sound_.samples.empty()) sound_.samples.assign(frameCount_ * sound_.channels, 0.0f);
  // Taking the minimum against what is left before adding keeps a huge `notes` from overflowing.
  const std::size_t end = rendered_ + std::min(notes, strikes_.size() - rendered_);
  for (; rendered_ < end; ++rendered_) {
    const Strike& strike = strikes_[rendered_];
    MixStrike(strike);
    cut_ = cut_ || strike.End() * sound_.sampleRate > static_cast<double>(frameCount_);
  }
  return rendered_ == strikes_.size();
}

SynthesizedSound SoundSynthesis::Finish() {
  // Fading comes before normalising, so the peak is measured on the samples that will be heard.
  if (cut_ && !sound_.loop) FadeOutEnd();
  Normalize(sound_.samples, description_.peak);
  return std::move(sound_);
}

// In a loop, whatever rings past the end wraps round to the start, as it would when the loop
// plays again, so the join is seamless; otherwise it is cut off.
void SoundSynthesis::MixStrike(const Strike& strike) {
  const int channels = sound_.channels;
  const std::vector<float> mono =
      RenderVoice(*strike.voice, strike.frequency, strike.gate, sound_.sampleRate, strike.seed);
  const std::vector<float> gains = PanGains(strike.voice->pan, channels);
  std::vector<float>& frames = sound_.samples;
  std::size_t frame = static_cast<std::size_t>(std::lround(strike.start * sound_.sampleRate));
  for (const float sample : mono) {
    if (frame >= frameCount_) {
      if (!sound_.loop) break;
      // A strike may start past the end of a loop or ring through it several times; the remainder
      // handles both.
      frame %= frameCount_;
    }
    for (int c = 0; c < channels; ++c) frames[frame * channels + c] += sample * gains[c];
    ++frame;
  }
}

void SoundSynthesis::FadeOutEnd() {
  const int channels = sound_.channels;
  const auto fade = std::min(
      frameCount_, static_cast<std::size_t>(std::ceil(kCutFadeSeconds * sound_.sampleRate)));
  for (std::size_t i = 0; i < fade; ++i) {
    // Runs backwards from the last frame, which gets level 0. At 44100 Hz the fade covers 221
    // frames.
    const float level = static_cast<float>(i) / static_cast<float>(fade);
    const std::size_t frame = frameCount_ - 1 - i;
    for (int c = 0; c < channels; ++c) sound_.samples[frame * channels + c] *= level;
  }
}

}  // namespace engine
