#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/SynthDescription.h"

namespace engine {

/// The whole number of frames that covers `seconds`.
std::size_t FramesFor(double seconds, int sampleRate);

/// Renders one voice sounding once, mono, with its gain applied but not its delay or pan.
/// `frequency` is the note in Hz, or 0 for the voice's own pitch; the gate is open for `gate`
/// seconds; `seed` starts the noise generator. The result ends once the voice is silent.
std::vector<float> RenderVoice(const SynthVoice& voice, double frequency, double gate,
                               int sampleRate, std::uint32_t seed);

}  // namespace engine
