/*
 * Runs SdlAudio on clips written to a temporary folder and judges it by the state its channels
 * report and by what it prints to stderr. Clips are made in the background, so the fixture waits
 * for the good ones before a test body starts. One-shots start at once through PlayOneShot, while
 * changes to an AudioSource reach the device at the next SyncSources, which is handed the sources
 * that should be heard. Channel numbers from kOneShotChannels upwards belong to sources, which is
 * how the tests tell the two kinds apart.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "tests/platform/AudioTestSupport.h"
#include "tests/platform/RenderTestSupport.h"
#include "tests/platform/ScopedEnvironment.h"
#include "tests/platform/TempFolder.h"

namespace {

using namespace engine;
using engine::sdl::SdlAudio;
using platform_tests::Occurrences;
using platform_tests::ScopedEnvironment;
using platform_tests::TempFolder;
using platform_tests::WaitUntilMade;

// Long enough to be still playing whatever the test does meanwhile.
constexpr const char* kLongTone =
    "voice\n"
    "  wave sine\n"
    "  pitch 440\n"
    "  env 0.01 0.1 0.5 0.1\n"
    "  hold 20\n";

class SdlAudioTest : public ::testing::Test {
 protected:
  SdlAudioTest() {
    assets_.Write("sounds/tone.sound", kLongTone);
    assets_.Write("sounds/other.sound", kLongTone);
    assets_.Write("sounds/broken.sound", "wave of the hand\n");
  }

  void SetUp() override {
    // Opened here and not in the constructor, because the skip and the fatal assertion below
    // return from the function, which a constructor does not allow, and from SetUp they also keep
    // the test body from running.
    audio_.emplace(assets_.path());
    if (!audio_->available()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    ASSERT_TRUE(WaitUntilMade(*audio_, {"tone", "other"}))
        << "the clips are made in the background";
    EXPECT_FALSE(audio_->MakingClips()) << "the broken clip is not left being made";
  }

  // The source channel that plays a clip, or -1.
  int SourceChannelOf(const std::string& clip) const {
    // The search starts past the one-shot channels, so a one-shot of the same clip is not mistaken
    // for the source.
    for (int channel = SdlAudio::kOneShotChannels;
         channel < SdlAudio::kOneShotChannels + SdlAudio::kSourceChannels; ++channel) {
      if (audio_->Channel(channel).playing && audio_->Channel(channel).clip == clip) return channel;
    }
    return -1;
  }

  // Tests never play through the speakers: SDL's dummy device takes the sound.
  ScopedEnvironment driver_{"SDL_AUDIODRIVER", "dummy"};
  TempFolder assets_;
  // Declared last, so it is destroyed first: the driver variable and the clip folder outlast the
  // audio that uses them.
  std::optional<SdlAudio> audio_;
};

TEST_F(SdlAudioTest, WhenEveryChannelIsBusyAOneShotCutsTheOldest) {
  std::vector<int> channels;
  for (int shot = 0; shot < 40; ++shot) channels.push_back(audio_->PlayOneShot("tone", 1.0f));
  // A set drops duplicates, so it reaches full size only if the first shots all landed on
  // different channels. The 40 shots must outnumber the one-shot channels for this range and the
  // loop below to mean anything.
  const std::set<int> first(channels.begin(), channels.begin() + SdlAudio::kOneShotChannels);
  EXPECT_EQ(first.size(), size_t{SdlAudio::kOneShotChannels}) << "each takes a free channel";
  for (int shot = SdlAudio::kOneShotChannels; shot < 40; ++shot) {
    // The tone holds for 20 s, so no channel frees itself meanwhile. With N channels, shot N takes
    // over the channel of shot 0, shot N + 1 that of shot 1, and so on round.
    EXPECT_EQ(channels[shot], channels[shot - SdlAudio::kOneShotChannels]) << "shot " << shot;
  }
  EXPECT_TRUE(audio_->Channel(channels.back()).playing);
  for (int channel : first) EXPECT_TRUE(audio_->Channel(channel).playing);
}

TEST_F(SdlAudioTest, OneShotsPlayAtTheirVolume) {
  for (const float volume : {1.0f, 0.5f, 0.0f}) {
    const int channel = audio_->PlayOneShot("tone", volume);
    EXPECT_NEAR(audio_->Channel(channel).volume, volume, 0.01f);
  }
}

TEST_F(SdlAudioTest, MissingOrBrokenClipsStaySilentAndAreReportedOnce) {
  // The fixture's instance was started before stderr was captured, so a fresh one is made whose
  // reports fall inside the capture.
  audio_.reset();
  ::testing::internal::CaptureStderr();
  audio_.emplace(assets_.path());
  for (const std::string clip : {"no_such_sound", "broken"}) {
    EXPECT_EQ(audio_->PlayOneShot(clip, 1.0f), -1) << clip;
    // Asked a second time on purpose: a report made per request would be counted twice below.
    EXPECT_EQ(audio_->PlayOneShot(clip, 1.0f), -1) << clip;
  }
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Occurrences(errors, "'no_such_sound'"), 1) << errors;
  EXPECT_EQ(Occurrences(errors, "'broken'"), 1) << errors;
}

TEST_F(SdlAudioTest, ASourceLoopsOnItsOwnChannelWithTheVolumeItHasEachFrame) {
  AudioSource music;
  music.clip = LoadAudioClip("tone");
  music.loop = true;
  music.Play();
  audio_->SyncSources({&music});
  const int channel = SourceChannelOf("tone");
  ASSERT_GE(channel, SdlAudio::kOneShotChannels);

  // Zero sits in the middle because a silenced source has to keep its channel and come back at
  // 0.75 without restarting.
  for (const float volume : {0.25f, 0.0f, 0.75f}) {
    music.volume = volume;
    audio_->SyncSources({&music});
    EXPECT_NEAR(audio_->Channel(channel).volume, volume, 0.01f);
    EXPECT_EQ(SourceChannelOf("tone"), channel) << "the music goes on, not from its start";
  }
  // Enough shots to make one-shots cut each other, and of another clip, so that the search for the
  // tone still finds the music alone.
  for (int shot = 0; shot < 40; ++shot) audio_->PlayOneShot("other", 1.0f);
  EXPECT_EQ(SourceChannelOf("tone"), channel) << "one-shots never cut the music";
}

TEST_F(SdlAudioTest, ASourceStopsWhenItStopsOrIsGoneAndRestartsWithANewClip) {
  AudioSource music;
  music.clip = LoadAudioClip("tone");
  music.Play();
  audio_->SyncSources({&music});
  ASSERT_GE(SourceChannelOf("tone"), 0);

  music.clip = LoadAudioClip("other");
  // Play is not called again: the sync itself has to notice the new clip and swap it in.
  audio_->SyncSources({&music});
  EXPECT_EQ(SourceChannelOf("tone"), -1);
  EXPECT_GE(SourceChannelOf("other"), 0);

  music.Stop();
  audio_->SyncSources({&music});
  EXPECT_EQ(SourceChannelOf("other"), -1);

  music.Play();
  audio_->SyncSources({&music});
  EXPECT_GE(SourceChannelOf("other"), 0);
  // The source was never told to stop; being absent from the list is enough to silence it.
  audio_->SyncSources({});
  EXPECT_EQ(SourceChannelOf("other"), -1) << "a source whose object went away stops";
}

// The game's first frames come before its music is made: the music starts once it is, and a
// one-shot of it asked for meanwhile is skipped without a word.
TEST_F(SdlAudioTest, ASourceWhoseClipIsStillBeingMadeStartsOnceItIs) {
  // A real piece of the game's music takes longer to make than the test tones, and the check of
  // MakingClips below relies on it being unfinished.
  std::ifstream file(std::filesystem::path(GAME_ASSET_DIR) / "sounds/music_menu.sound");
  std::stringstream text;
  text << file.rdbuf();
  assets_.Write("sounds/music.sound", text.str());
  audio_.reset();
  ::testing::internal::CaptureStderr();
  audio_.emplace(assets_.path());
  AudioSource music;
  music.clip = LoadAudioClip("music");
  music.loop = true;
  music.Play();
  audio_->PlayOneShot("music", 1.0f);
  EXPECT_TRUE(audio_->MakingClips());
  // A source waiting for its clip is started by a later sync, so the loop syncs like game frames
  // do, for at most 2000 x 5 ms = 10 s.
  for (int frame = 0; frame < 2000 && SourceChannelOf("music") < 0; ++frame) {
    audio_->SyncSources({&music});
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(SourceChannelOf("music"), SdlAudio::kOneShotChannels) << "not started within 10 s";
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Occurrences(errors, "'music'"), 0) << errors;
}

// Stands outside the fixture, which would choose the dummy driver and skip the test when no device
// opens.
TEST(SdlAudioWithoutDeviceTest, RunsSilentAndSaysSoOnce) {
  TempFolder assets;
  assets.Write("sounds/tone.sound", kLongTone);
  const ScopedEnvironment noDevice("SDL_AUDIODRIVER", "no-such-driver");
  ::testing::internal::CaptureStderr();
  {
    // The inner block destroys the audio before the capture is read, so anything printed on
    // shutdown counts too.
    SdlAudio audio(assets.path());
    EXPECT_FALSE(audio.available());
    EXPECT_FALSE(audio.MakingClips());
    AudioSource music;
    music.clip = LoadAudioClip("tone");
    music.Play();
    // Several frames of requests, since a message repeated per call would show up in the count.
    for (int frame = 0; frame < 3; ++frame) {
      EXPECT_EQ(audio.PlayOneShot("tone", 1.0f), -1);
      audio.SyncSources({&music});
    }
    audio.SetPaused(true);
    EXPECT_FALSE(audio.Channel(SdlAudio::kOneShotChannels).playing);
  }
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Occurrences(errors, "no audio device"), 1) << errors;
}

}  // namespace
