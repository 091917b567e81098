#include "engine/audio/SoundSynthesis.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/audio/SoundSynth.h"

namespace engine {
namespace {

// A sound made a few notes at a time is the sound made at once, down to the last sample, and
// its length is known before any note is rendered.
TEST(SoundSynthesisTest, RenderedInSlicesItIsTheSoundRenderedWhole) {
  const struct {
    const char* name;
    std::string text;
    int channels;
    std::size_t notes;
  } sounds[] = {
      {"a loop whose notes ring past its end",
       "tempo 120\nloop\ninstrument pad\n  wave saw\n  env 0.01 0.2 0.6 0.8\n  pan -0.5\n"
       "instrument hat\n  wave noise\n  env 0.001 0.05 0 0\n"
       "track pad\n  C3+G3:2 E3:2\ntrack hat\n  x:1/4 x x x x x x x\n",
       2, 11},
      {"a sound cut short by its length",
       "length 0.3\nvoice\n  wave square\n  env 0.01 0 1 0\n  hold 1\nvoice\n  wave sine\n"
       "  pitch 220\n  at 0.1\n",
       1, 2},
      {"a single voice", "voice\n  wave triangle\n  pitch 330\n  env 0.01 0.2 0 0\n", 2, 1},
  };
  for (const auto& sound : sounds) {
    const SynthesizedSound whole = SynthesizeSound(sound.text, 8000, sound.channels);
    for (const std::size_t slice : {1u, 2u, 5u, 1000u}) {
      SCOPED_TRACE(std::string(sound.name) + ", slices of " + std::to_string(slice));
      SoundSynthesis synthesis(sound.text, 8000, sound.channels);
      EXPECT_EQ(synthesis.frames() * sound.channels, whole.samples.size());
      std::size_t slices = 1;
      while (!synthesis.Render(slice)) ++slices;
      EXPECT_EQ(slices, (sound.notes + slice - 1) / slice);
      const SynthesizedSound sliced = synthesis.Finish();
      EXPECT_EQ(sliced.samples, whole.samples);
      EXPECT_EQ(sliced.loop, whole.loop);
    }
  }
}

}  // namespace
}  // namespace engine
