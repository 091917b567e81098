#include "state/MusicPlayer.h"

#include "state/PersistentKeys.h"

namespace game {

namespace {

constexpr float kUpdatePeriod = 1.0f;

}  // namespace

// The volume update is called by name; its name is the setting's key.
MusicPlayer::MusicPlayer() {
  RegisterMethod(MusicKey, [this] { ApplyMusicSetting(); });
}

// On real time, so the music follows the setting also while the game is paused or left
// paused (a run quit from the pause menu keeps a time scale of 0 until the next run).
void MusicPlayer::Start() {
  InvokeRepeatingRealtime(MusicKey, 0.0f, kUpdatePeriod);
}

// Any stored value but 1 silences the music.
void MusicPlayer::ApplyMusicSetting() {
  const bool on = engine::PlayerPrefs::GetInt(MusicKey) == 1;
  gameObject().audio()->volume = on ? 1.0f : 0.0f;
}

}  // namespace game
