/*
 * Gives ClipMaker sound descriptions and checks the clips it makes in the background: their order,
 * bytes, format and errors. TakeMade hands over what is finished so far, so the helper of the same
 * name polls it until enough clips have come or about 10 s have passed. The expected bytes come
 * from calling SynthesizeSound directly with the same description.
 */
#include "engine/platform/sdl/ClipMaker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/audio/SoundSynth.h"

namespace {

using engine::SynthesizeSound;
using engine::sdl::ClipMaker;

// Native-order floats are what the synthesiser returns, so clips in this format can be compared
// byte for byte with its samples.
constexpr ClipMaker::Format kFloatStereo{8000, AUDIO_F32SYS, 2};

std::string Tone(double seconds) {
  return "voice\n  wave saw\n  pitch 300\n  env 0.01 0.1 0.5 0.1\n  hold " +
         std::to_string(seconds) + "\n";
}

// Every clip the maker gives until it has given `count`; fewer after 10 s.
std::vector<ClipMaker::Made> TakeMade(ClipMaker& maker, std::size_t count) {
  std::vector<ClipMaker::Made> made;
  for (int wait = 0; wait < 2000 && made.size() < count; ++wait) {
    // Each call yields only clips not handed over before, so they are moved into one list that
    // keeps the order of arrival.
    for (ClipMaker::Made& clip : maker.TakeMade()) made.push_back(std::move(clip));
    if (made.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return made;
}

std::vector<std::uint8_t> BytesOf(const std::vector<float>& samples) {
  std::vector<std::uint8_t> bytes(samples.size() * sizeof(float));
  std::memcpy(bytes.data(), samples.data(), bytes.size());
  return bytes;
}

TEST(ClipMakerTest, MakesEveryClipShortestFirstAsTheSynthesiserDoes) {
  // The map sorts by name into long, middle, short, the reverse of the expected order, so clips
  // made simply in map order would fail.
  const std::map<std::string, std::string> descriptions{
      {"long", Tone(3.0)}, {"short", Tone(0.2)}, {"middle", Tone(1.0)}};
  ClipMaker maker(descriptions, kFloatStereo);
  const std::vector<ClipMaker::Made> made = TakeMade(maker, 3);
  ASSERT_EQ(made.size(), 3u);
  const char* order[] = {"short", "middle", "long"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(order[i]);
    EXPECT_EQ(made[i].name, order[i]);
    EXPECT_EQ(made[i].error, "");
    EXPECT_EQ(made[i].bytes, BytesOf(SynthesizeSound(descriptions.at(order[i]), 8000, 2).samples));
  }
  EXPECT_TRUE(maker.TakeMade().empty()) << "each clip comes out once";
}

TEST(ClipMakerTest, ClipsComeInTheMixersFormatAndNoLargerThanTheirSamples) {
  const struct {
    const char* name;
    ClipMaker::Format format;
    // Channels times bytes per sample: six speakers at 2 bytes each make 12.
    std::size_t bytesPerFrame;
  } formats[] = {
      {"16-bit stereo", {8000, AUDIO_S16SYS, 2}, 4},
      {"16-bit mono", {8000, AUDIO_S16SYS, 1}, 2},
      {"16-bit over six speakers", {8000, AUDIO_S16SYS, 6}, 12},
      {"float stereo, as synthesised", kFloatStereo, 8},
  };
  for (const auto& f : formats) {
    SCOPED_TRACE(f.name);
    ClipMaker maker({{"tone", Tone(0.5)}}, f.format);
    const std::vector<ClipMaker::Made> made = TakeMade(maker, 1);
    ASSERT_EQ(made.size(), 1u);
    // Synthesised with one channel, so the number of samples is the number of frames.
    const std::size_t frames = SynthesizeSound(Tone(0.5), 8000, 1).samples.size();
    EXPECT_EQ(made[0].bytes.size(), frames * f.bytesPerFrame);
    // Equal capacity shows that no spare memory stays with a finished clip.
    EXPECT_EQ(made[0].bytes.capacity(), made[0].bytes.size());
  }
}

TEST(ClipMakerTest, ADescriptionThatCannotBeReadComesOutAtOnceWithItsReason) {
  ClipMaker maker({{"broken", "voice\n  wave of the hand\n"}, {"tone", Tone(0.1)}}, kFloatStereo);
  // Called once and without waiting: the unreadable description must be reported as soon as the
  // maker is constructed, ahead of any clip.
  const std::vector<ClipMaker::Made> made = maker.TakeMade();
  ASSERT_FALSE(made.empty());
  EXPECT_EQ(made[0].name, "broken");
  EXPECT_TRUE(made[0].bytes.empty());
  // The bad wave is on the second line of the description.
  EXPECT_NE(made[0].error.find("line 2"), std::string::npos) << made[0].error;
}

// Quitting while the music is still being made must not wait for it.
TEST(ClipMakerTest, DestroyedPartWayItStopsAndDropsTheRest) {
  const std::filesystem::path sounds = std::filesystem::path(GAME_ASSET_DIR) / "sounds";
  std::map<std::string, std::string> music;
  for (const char* name : {"music_menu", "music_run"}) {
    std::ifstream file(sounds / (std::string(name) + ".sound"));
    std::stringstream text;
    text << file.rdbuf();
    music[name] = text.str();
  }
  // The maker is destroyed at the end of each round, after 0, 10 and 20 ms, to catch it at
  // different points of its work. There is nothing to compare; the test passes by coming to its
  // end.
  for (int round = 0; round < 3; ++round) {
    ClipMaker maker(music, {44100, AUDIO_S16SYS, 2});
    std::this_thread::sleep_for(std::chrono::milliseconds(round * 10));
  }
}

}  // namespace
