/*
 * Plays one clip at a time by sampling its curves and writing the values to the objects below the
 * animated one. Play applies the first frame at once; Advance then moves the time on, applies the
 * values again and drops the clip at its end. Objects are looked up by path at each step.
 */
#include "engine/render/Animation.h"

#include <algorithm>
#include <iostream>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Needs at least one key, in order of time. Times outside the keys take the nearest end value;
// past both checks a later key exists and is not the first, so after - 1 is valid. With keys at 1
// and 3, time 1.5 gives a weight of 0.25.
glm::vec4 Sample(const std::vector<Keyframe>& keys, float time) {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto after =
      std::find_if(keys.begin(), keys.end(), [&](const Keyframe& k) { return k.time > time; });
  auto before = after - 1;
  const float span = after->time - before->time;
  return glm::mix(before->value, after->value, span > 0.0f ? (time - before->time) / span : 1.0f);
}

}  // namespace

bool Animation::Play(std::string_view name) {
  auto found = std::find_if(clips_.begin(), clips_.end(),
                            [&](const AnimationClipPtr& clip) { return clip->name == name; });
  if (found == clips_.end()) {
    std::cerr << "error: no animation clip '" << name << "' on '" << gameObject().name() << "'\n";
    return false;
  }
  // A plain pointer is enough: clips_ shares ownership of the clip and is only added to.
  playing_ = found->get();
  time_ = 0.0f;
  Apply(*playing_, 0.0f);
  return true;
}

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ && playing_->name == name;
}

void Animation::Advance(float deltaTime) {
  if (!playing_) return;
  // Stopping at the length makes the last step show the clip's exact end, however long the frame.
  time_ = std::min(time_ + deltaTime, playing_->length);
  Apply(*playing_, time_);
  if (time_ >= playing_->length) playing_ = nullptr;
}

void Animation::Apply(const AnimationClip& clip, float time) {
  for (const AnimationCurve& curve : clip.curves) {
    if (curve.keys.empty()) continue;
    Transform* target = transform().Find(curve.path);
    if (!target) continue;
    const glm::vec4 value = Sample(curve.keys, time);
    switch (curve.property) {
      case AnimatedProperty::LocalPosition:
        target->SetLocalPosition(glm::vec3(value));
        break;
      case AnimatedProperty::LocalEulerAngles:
        target->SetLocalEulerAngles(glm::vec3(value));
        break;
      case AnimatedProperty::LocalScale:
        target->SetLocalScale(glm::vec3(value));
        break;
      case AnimatedProperty::Color:
        if (Renderer* renderer = target->gameObject().renderer()) renderer->color = value;
        break;
    }
  }
}

}  // namespace engine
