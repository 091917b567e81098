#pragma once

#include "engine/prefs/PrefsStore.h"

// The keys of the integers kept between launches. Flags are 1 for on and 0 for off.
namespace game {

/// Sound effects on (1) or off (0); the value is the volume of every one-shot sound.
inline constexpr const char* SoundEffectsKey = "sound_effects";
/// Music on (1) or off (0).
inline constexpr const char* MusicKey = "music";
/// The first-launch defaults have been written (1).
inline constexpr const char* SettingsInitialisedKey = "settings_initialised";
/// The how-to-play pages were shown on the way to the first run (1).
inline constexpr const char* HowToPlaySeenKey = "how_to_play_seen";
/// Best score of all runs.
inline constexpr const char* BestScoreKey = "best_score";

/// Sets the store up as the game uses it: the best score is only ever raised, also when
/// another copy of the game that holds an older one writes the settings.
inline void SetUpStore(engine::PrefsStore& prefs) {
  prefs.KeepLargest(BestScoreKey);
}

}  // namespace game
