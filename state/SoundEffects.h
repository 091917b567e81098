#pragma once

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"

namespace game {

/// Plays a sound effect once at a point, at the volume of the sound setting as it reads now
/// (1 plays it, 0 silences it; any other stored value is used as it is).
void PlaySoundEffect(const engine::AudioClipPtr& clip, glm::vec3 position);

}  // namespace game
