/*
 * Reads the sound setting from the stored settings on each call, so a change applies from the next
 * sound on.
 */
#include "state/SoundEffects.h"

#include "engine/audio/AudioSource.h"
#include "engine/prefs/PrefsStore.h"
#include "state/PersistentKeys.h"

namespace game {

void PlaySoundEffect(const engine::AudioClipPtr& clip, glm::vec3 position) {
  const float volume = static_cast<float>(engine::PlayerPrefs::GetInt(SoundEffectsKey));
  engine::AudioSource::PlayClipAtPoint(clip, position, volume);
}

}  // namespace game
