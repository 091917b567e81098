#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class Transform;

/// The property of an object that a curve animates.
enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale, Color };

/// A value at a time; vectors use x, y, z (and w for colour alpha).
struct Keyframe {
  float time = 0.0f;
  glm::vec4 value{0.0f};
};

/// Key frames of one property of the object at a path below the animated object ("" is the
/// object itself), interpolated linearly.
struct AnimationCurve {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<Keyframe> keys;
};

/// A named set of curves; it plays once from 0 to its length.
struct AnimationClip {
  std::string name;
  float length = 1.0f;
  std::vector<AnimationCurve> curves;
};
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

/// Plays clips by name on game time. A clip changes only the properties it keys.
class Animation : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Animation;
  Animation() : Component(kKind) {}
  std::string_view TypeName() const override { return "Animation"; }

  void AddClip(AnimationClipPtr clip) { clips_.push_back(std::move(clip)); }
  /// Stops the other clips and plays the named one from its beginning, also when it was
  /// already playing. False (and reported) when there is no such clip.
  bool Play(std::string_view name);
  void Stop() { playing_ = nullptr; }
  bool isPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view name) const;
  /// Advances the playing clip and applies its values; at its end the last values stay.
  void Advance(float deltaTime);

 private:
  void Apply(const AnimationClip& clip, float time);

  std::vector<AnimationClipPtr> clips_;
  const AnimationClip* playing_ = nullptr;
  float time_ = 0.0f;
};

}  // namespace engine
