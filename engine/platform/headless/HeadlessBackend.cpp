/*
 * Copies what the engine asks to be heard into plain records: one-shots pile up with the frame
 * they came in, while source states are rebuilt from nothing on each sync.
 */
#include "engine/platform/headless/HeadlessBackend.h"

#include "engine/audio/AudioSource.h"

namespace engine {

void HeadlessBackend::PlayOneShot(const AudioClip& clip, float volume, glm::vec3 position) {
  sounds_.push_back({clip.name(), volume, position, frame_});
}

void HeadlessBackend::SyncSources(const std::vector<const AudioSource*>& sources) {
  sources_.clear();
  for (const AudioSource* source : sources) {
    sources_.push_back({source->clip ? source->clip->name() : "", source->volume, source->pitch,
                        source->isPlaying()});
  }
}

}  // namespace engine
