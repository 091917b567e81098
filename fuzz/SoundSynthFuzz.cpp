// Feeds arbitrary text to the sound synthesiser as a description, rendered as the game does.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/audio/SoundSynth.h"
#include "engine/audio/SynthDescription.h"

namespace {

// A description may ask for minutes of sound; longer ones render through the same code, only
// slower, so they are only read, to keep the fuzzer at thousands of inputs a second.
constexpr double kMaxRenderedSeconds = 3.0;

// Seconds of audio a description makes the synthesiser render: each voice as it sounds (and
// its delay, which the mix covers), and each track's length.
double RenderedSeconds(const engine::SynthDescription& description) {
  double seconds = description.length.value_or(0.0);
  for (const engine::SynthVoice& voice : description.voices) {
    seconds += voice.start + voice.envelope.End(voice.hold.value_or(voice.envelope.AttackDecay()));
  }
  const double secondsPerBeat = 60.0 / description.tempo;
  for (const engine::SynthTrack& track : description.tracks) {
    seconds += track.beats * secondsPerBeat;
    for (const engine::SynthNote& note : track.notes) {
      for (const engine::SynthVoice& voice : description.instruments[track.instrument].voices) {
        seconds +=
            voice.start + note.pitches.size() * voice.envelope.End(note.beats * secondsPerBeat);
      }
    }
  }
  return seconds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    if (RenderedSeconds(engine::ParseSynthDescription(text)) > kMaxRenderedSeconds) return 0;
    const engine::SynthesizedSound sound = engine::SynthesizeSound(text, 48000, 2);
    // Whatever the description, the mixer gets whole stereo frames within [-1, 1].
    if (sound.samples.empty() || sound.samples.size() % 2 != 0) std::abort();
    for (const float sample : sound.samples) {
      if (!(std::abs(sample) <= 1.0f)) std::abort();
    }
  } catch (const std::runtime_error&) {
    // A mistake in the description, named by its line: what a bad file should give.
  }
  return 0;
}
