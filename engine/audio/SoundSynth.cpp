/*
 * Renders a text description into PCM samples. The parsed voices and track notes are first
 * flattened into a list of strikes, each with its own start, gate and seed. The list settles how
 * many frames the sound needs when neither a length nor a looping track does. The strikes are then
 * mixed one by one into a shared buffer, which is faded if something was cut off and finally
 * scaled to the requested peak.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>

#include "engine/audio/SynthDescription.h"
#include "engine/audio/SynthRender.h"

namespace engine {

namespace {

// A sound cut short by an explicit length fades out over this long instead of clicking.
constexpr double kCutFadeSeconds = 0.005;

// One voice sounding once: a voice of the sound itself, or an instrument voice playing a note.
struct Strike {
  const SynthVoice* voice = nullptr;
  double frequency = 0.0;  // 0: the voice's own pitch
  double start = 0.0;      // seconds
  double gate = 0.0;       // seconds
  std::uint32_t seed = 0;

  double End() const { return start + voice->envelope.End(gate); }
};

// Derives a strike's seed from the sound's seed and the strike's index with SplitMix64 mixing, so
// the same description gives the same seeds on every render.
std::uint32_t MixSeed(std::uint32_t seed, std::uint64_t index) {
  std::uint64_t z = seed + 0x9e3779b97f4a7c15ull * (index + 1);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return static_cast<std::uint32_t>(z ^ (z >> 31));
}

// The strikes point at voices inside the description, which must therefore outlive them. A chord
// of three pitches on an instrument with two voices gives six strikes.
std::vector<Strike> CollectStrikes(const SynthDescription& description) {
  std::vector<Strike> strikes;
  const auto add = [&](const SynthVoice& voice, double frequency, double start, double gate) {
    const std::uint32_t seed = MixSeed(description.seed, strikes.size());
    strikes.push_back(Strike{&voice, frequency, start + voice.start, gate, seed});
  };
  for (const SynthVoice& voice : description.voices) {
    // Without a hold, the gate closes just as the decay ends.
    add(voice, 0.0, 0.0, voice.hold.value_or(voice.envelope.AttackDecay()));
  }
  // At tempo 120 a beat lasts 0.5 s, so a two-beat note at beat 3 starts at 1.5 s with a gate of 1
  // s.
  const double secondsPerBeat = 60.0 / description.tempo;
  for (const SynthTrack& track : description.tracks) {
    const SynthInstrument& instrument = description.instruments[track.instrument];
    for (const SynthNote& note : track.notes) {
      for (const double pitch : note.pitches) {
        for (const SynthVoice& voice : instrument.voices) {
          add(voice, pitch, note.beat * secondsPerBeat, note.beats * secondsPerBeat);
        }
      }
    }
  }
  return strikes;
}

// Loops last exactly as long as their longest track, so the beat carries on across the join.
std::size_t FrameCount(const SynthDescription& description, const std::vector<Strike>& strikes,
                       int sampleRate) {
  // An explicit length wins over the loop's beats and over the strikes' ends.
  if (description.length) {
    return std::max<std::size_t>(1, std::lround(*description.length * sampleRate));
  }
  double beats = 0.0;
  for (const SynthTrack& track : description.tracks) beats = std::max(beats, track.beats);
  if (description.loop && beats > 0.0) {
    return std::max<std::size_t>(1, std::lround(beats * 60.0 / description.tempo * sampleRate));
  }
  double end = 0.0;
  for (const Strike& strike : strikes) end = std::max(end, strike.End());
  return std::max<std::size_t>(1, FramesFor(end, sampleRate));
}

// The squares of the two gains add up to 1: pan -1 gives 1 and 0, the centre about 0.707 each.
// Other channel counts ignore pan.
std::vector<float> PanGains(double pan, int channels) {
  if (channels != 2) return std::vector<float>(channels, 1.0f);
  const double angle = (pan + 1.0) * std::numbers::pi / 4.0;  // constant power
  return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

// In a loop, whatever rings past the end wraps round to the start, as it would when the loop
// plays again, so the join is seamless; otherwise it is cut off.
void MixStrike(const Strike& strike, bool loop, int sampleRate, int channels,
               std::vector<float>& frames) {
  const std::vector<float> mono =
      RenderVoice(*strike.voice, strike.frequency, strike.gate, sampleRate, strike.seed);
  const std::vector<float> gains = PanGains(strike.voice->pan, channels);
  const std::size_t frameCount = frames.size() / channels;
  std::size_t frame = static_cast<std::size_t>(std::lround(strike.start * sampleRate));
  for (const float sample : mono) {
    if (frame >= frameCount) {
      if (!loop) break;
      // Also brings a strike that starts beyond the loop's end back into range.
      frame %= frameCount;
    }
    for (int c = 0; c < channels; ++c) frames[frame * channels + c] += sample * gains[c];
    ++frame;
  }
}

// Works backwards from the last frame, which gets level 0. At 44100 Hz the ramp covers 221 frames,
// or the whole sound if that is shorter.
void FadeOutEnd(std::vector<float>& frames, int sampleRate, int channels) {
  const std::size_t frameCount = frames.size() / channels;
  const auto fade =
      std::min(frameCount, static_cast<std::size_t>(std::ceil(kCutFadeSeconds * sampleRate)));
  for (std::size_t i = 0; i < fade; ++i) {
    const float level = static_cast<float>(i) / static_cast<float>(fade);
    const std::size_t frame = frameCount - 1 - i;
    for (int c = 0; c < channels; ++c) frames[frame * channels + c] *= level;
  }
}

// Voice gains matter only relative to each other, since the loudest sample ends up at the peak.
// Silence returns early to avoid dividing by zero, and the clamp catches rounding just past full
// scale.
void Normalize(std::vector<float>& samples, double peak) {
  float loudest = 0.0f;
  for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
  if (loudest == 0.0f) return;
  const float scale = static_cast<float>(peak) / loudest;
  for (float& sample : samples) sample = std::clamp(sample * scale, -1.0f, 1.0f);
}

}  // namespace

SynthesizedSound SynthesizeSound(std::string_view description, int sampleRate, int channels) {
  if (sampleRate < 1000 || sampleRate > 384000) {
    throw std::runtime_error("sample rate " + std::to_string(sampleRate) + " is not supported");
  }
  if (channels < 1 || channels > 8) {
    throw std::runtime_error("channel count " + std::to_string(channels) + " is not supported");
  }
  const SynthDescription parsed = ParseSynthDescription(description);
  const std::vector<Strike> strikes = CollectStrikes(parsed);
  const std::size_t frameCount = FrameCount(parsed, strikes, sampleRate);

  SynthesizedSound sound{sampleRate, channels, std::vector<float>(frameCount * channels),
                         parsed.loop};
  bool cut = false;
  for (const Strike& strike : strikes) {
    MixStrike(strike, parsed.loop, sampleRate, channels, sound.samples);
    cut = cut || strike.End() * sampleRate > static_cast<double>(frameCount);
  }
  // A loop needs no fade because its tail wraps round. Fading comes before normalizing, as it may
  // quieten the loudest sample.
  if (cut && !parsed.loop) FadeOutEnd(sound.samples, sampleRate, channels);
  Normalize(sound.samples, parsed.peak);
  return sound;
}

}  // namespace engine
