/*
 * Renders a whole description in one call by asking SoundSynthesis for every note at once, then
 * finishing it.
 */
#include "engine/audio/SoundSynth.h"

#include <limits>

#include "engine/audio/SoundSynthesis.h"

namespace engine {

SynthesizedSound SynthesizeSound(std::string_view description, int sampleRate, int channels) {
  SoundSynthesis synthesis(description, sampleRate, channels);
  synthesis.Render(std::numeric_limits<std::size_t>::max());
  return synthesis.Finish();
}

}  // namespace engine
