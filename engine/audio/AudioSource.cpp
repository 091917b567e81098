/*
 * Shares clips by name, starts sources that play on awake, and passes one-shot sounds to the
 * current engine's backend.
 */
#include "engine/audio/AudioSource.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/platform/Backend.h"

namespace engine {

AudioClipPtr LoadAudioClip(const std::string& name) {
  static std::map<std::string, AudioClipPtr> loaded;
  AudioClipPtr& clip = loaded[name];
  if (!clip) clip = std::make_shared<AudioClip>(name);
  return clip;
}

void AudioSource::Wake() {
  if (woken_) return;
  // Set even when playOnAwake is false, so switching that on later starts nothing.
  woken_ = true;
  if (playOnAwake) playing_ = true;
}

void AudioSource::PlayClipAtPoint(const AudioClipPtr& clip, glm::vec3 position, float volume) {
  if (!clip) ThrowNullReference();
  Engine::Current().backend().PlayOneShot(*clip, volume, position);
}

}  // namespace engine
