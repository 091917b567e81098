/*
 * Checks that the music script turns the stored music setting into the volume of a looping source.
 * Exactly 1 means full volume and other values mean silence, while the source itself keeps
 * playing. The script rereads the setting about once a second, paused or not, so the tests write a
 * value, step frames and compare the volume the audio backend last received.
 */
#include "state/MusicPlayer.h"

#include "state/PersistentKeys.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::PlayerPrefs;

// An object playing looping music at full volume, as scenes set it up, with the music script.
class MusicPlayerTest : public testing_support::GameFixture {
 protected:
  void BuildMusic() {
    Build([&](engine::Scene& scene) {
      auto& object = scene.Create("Music");
      source_ = &object.AddComponent<engine::AudioSource>();
      source_->clip = engine::LoadAudioClip("menu_music");
      source_->loop = source_->playOnAwake = true;
      player_ = &object.AddComponent<game::MusicPlayer>();
    });
  }

  // The volume the music was heard at in the last frame.
  float HeardVolume() const {
    // EXPECT_EQ does not leave the function, so an empty source list still has to be handled. The
    // -1 returned then matches none of the expected volumes.
    EXPECT_EQ(backend_.sources().size(), 1u);
    return backend_.sources().empty() ? -1.0f : backend_.sources()[0].volume;
  }

  engine::AudioSource* source_ = nullptr;
  game::MusicPlayer* player_ = nullptr;
};

TEST_F(MusicPlayerTest, OnlyAStoredOneMakesTheMusicAudibleFromTheFirstFrame) {
  struct Case {
    const char* name;
    bool write;
    int stored;
    float volume;
  };
  const Case cases[] = {
      {"never written", false, 0, 0.0f},
      {"on", true, 1, 1.0f},
      {"off", true, 0, 0.0f},
      {"two", true, 2, 0.0f},
      {"minus one", true, -1, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Settings persist between rows, so the engine is destroyed and its settings file removed
    // before the relaunch; otherwise a row could start with the value stored by the one before.
    engine_.reset();
    std::filesystem::remove(dataDir_ / "settings.txt");
    Relaunch();  // a fresh installation
    if (c.write) PlayerPrefs::TrySetInt(game::MusicKey, c.stored);
    BuildMusic();
    Step();
    EXPECT_EQ(HeardVolume(), c.volume);
    EXPECT_TRUE(source_->isPlaying());  // the script never stops the music
  }
}

TEST_F(MusicPlayerTest, AChangedSettingIsHeardAtTheNextUpdateAboutASecondLater) {
  BuildMusic();
  Step();
  EXPECT_EQ(HeardVolume(), 0.0f);

  // The main menu writes the first-launch defaults.
  PlayerPrefs::TrySetInt(game::MusicKey, 1);
  // Counted from the start, the checks fall at frames 31, 76, 106 and 151. Updates every 60 frames
  // would come near frames 61 and 121, one inside each 45-frame stretch and none inside the
  // 30-frame ones.
  Step(30);
  EXPECT_EQ(HeardVolume(), 0.0f);
  Step(45);
  EXPECT_EQ(HeardVolume(), 1.0f);

  PlayerPrefs::TrySetInt(game::MusicKey, 0);
  Step(30);
  EXPECT_EQ(HeardVolume(), 1.0f);
  Step(45);
  EXPECT_EQ(HeardVolume(), 0.0f);
}

TEST_F(MusicPlayerTest, TheMusicFollowsTheSettingWhileTheGameIsPaused) {
  BuildMusic();
  Step();
  // With game time frozen, a wait measured in scaled time would never end and the volume would
  // stay at 0.
  engine::Time::SetTimeScale(0.0f);
  PlayerPrefs::TrySetInt(game::MusicKey, 1);
  Step(75);
  EXPECT_EQ(HeardVolume(), 1.0f);
}

TEST_F(MusicPlayerTest, TheUpdateIsCallableByTheNameOfTheMusicSetting) {
  BuildMusic();
  PlayerPrefs::TrySetInt(game::MusicKey, 1);
  // The setting's key doubles as the method's name, so the two have to change together. No frame
  // runs after the call, so the volume is read from the source and not from the backend.
  EXPECT_TRUE(player_->CallMethod(game::MusicKey));
  EXPECT_EQ(source_->volume, 1.0f);
}

}  // namespace
