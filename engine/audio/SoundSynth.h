#pragma once

#include <string_view>
#include <vector>

namespace engine {

/// PCM audio made from a sound description: interleaved float samples in [-1, 1].
struct SynthesizedSound {
  /// Samples per second, per channel.
  int sampleRate = 0;
  /// Interleaved channels in `samples`.
  int channels = 1;
  /// The audio, frame after frame, each frame holding one sample per channel.
  std::vector<float> samples;
  /// Whether the sound is meant to repeat; its end then runs into its start without a click.
  bool loop = false;
};

/// Renders a sound description (text) at the given sample rate; throws std::runtime_error naming
/// the line on bad input.
SynthesizedSound SynthesizeSound(std::string_view description, int sampleRate, int channels = 1);

}  // namespace engine
