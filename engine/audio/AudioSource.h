#pragma once

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

/// A source that plays a clip, looping or not, at a volume and pitch scripts may change (music,
/// engine hums).
class AudioSource : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::AudioSource;
  AudioSource() : Component(kKind) {}
  std::string_view TypeName() const override { return "AudioSource"; }

  AudioClipPtr clip;
  bool loop = false;
  /// Starts playing as soon as the object is first active in a frame.
  bool playOnAwake = false;
  /// 0 silent to 1 full.
  float volume = 1.0f;
  /// Speed and pitch together: 1 plays the clip as made, 2 an octave higher and twice as fast.
  float pitch = 1.0f;

  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  /// Starts a source that plays on awake, once; called by the engine every frame.
  void Wake();

  /// Plays a clip once at a point with a volume, through a sound source of its own that goes
  /// away when the clip ends.
  static void PlayClipAtPoint(const AudioClipPtr& clip, glm::vec3 position, float volume = 1.0f);

 private:
  bool playing_ = false;
  bool woken_ = false;
};

}  // namespace engine
