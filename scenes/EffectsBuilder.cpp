/*
 * Makes a pool object with ten child effects, each built from three sprites and an Animation that
 * holds the same three clips. The clips are made once and shared by all the effects. Their curves
 * find the sprites by child name, so the names used in EffectClips must match the parts created in
 * BuildEffectPool. The sprites start transparent, and a clip's colour curves make them visible.
 */
#include "scenes/EffectsBuilder.h"

#include <string>

#include "hud/EffectPool.h"
#include "scenes/SceneKit.h"
#include "state/Names.h"

namespace game {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Keyframe;

constexpr int kEffects = 10;
constexpr float kPartSize = 0.3f;
constexpr float kLength = 0.55f;

AnimationCurve Scale(const char* path, float from, float to) {
  return {path,
          AnimatedProperty::LocalScale,
          {Keyframe{0.0f, glm::vec4(from)}, Keyframe{kLength, glm::vec4(to)}}};
}

// Alpha drops only to 0.9 by the middle of the clip and then to 0 at its end, so a part is unseen
// again once the clip has played through.
AnimationCurve Fade(const char* path, glm::vec3 color) {
  return {path,
          AnimatedProperty::Color,
          {Keyframe{0.0f, {color, 1.0f}}, Keyframe{kLength * 0.5f, {color, 0.9f}},
           Keyframe{kLength, {color, 0.0f}}}};
}

AnimationCurve Spin(const char* path, float turn) {
  return {path,
          AnimatedProperty::LocalEulerAngles,
          {Keyframe{0.0f, glm::vec4(0.0f)}, Keyframe{kLength, {0.0f, 0.0f, turn, 0.0f}}}};
}

// Three looks of a hit: a burst that pops, a ring that spreads, stars that twinkle. Each keys
// only the effect's parts, so the effect keeps the place, tilt and size the pool gives it.
std::vector<engine::AnimationClipPtr> EffectClips() {
  const glm::vec3 yellow{1.0f, 0.85f, 0.25f}, white{1.0f, 1.0f, 1.0f}, pink{1.0f, 0.5f, 0.75f};
  auto clip = [](const char* name, std::vector<AnimationCurve> curves) {
    // The clip's length is the time of the curves' last keys, so each curve reaches its final
    // value just as the clip ends.
    return std::make_shared<engine::AnimationClip>(engine::AnimationClip{name, kLength, curves});
  };
  // Each clip keys two of the three parts. The third keeps the alpha it has, which is 0 from its
  // creation or from a finished fade.
  return {
      clip(EffectAnimationA, {Scale("Burst", 0.3f, 1.2f), Fade("Burst", yellow),
                              Scale("Ring", 0.2f, 0.8f), Fade("Ring", white)}),
      clip(EffectAnimationB, {Scale("Ring", 0.3f, 1.6f), Fade("Ring", white),
                              Scale("Stars", 0.5f, 1.0f), Fade("Stars", yellow)}),
      clip(EffectAnimationC, {Scale("Stars", 0.4f, 1.3f), Fade("Stars", pink), Spin("Stars", 90.0f),
                              Scale("Burst", 0.2f, 0.7f), Fade("Burst", white)})};
}

}  // namespace

engine::GameObject& BuildEffectPool(engine::Scene& scene) {
  auto& poolObject = scene.Create("EffectPool");
  auto& pool = poolObject.AddComponent<EffectPool>();
  const auto clips = EffectClips();
  for (int i = 0; i < kEffects; ++i) {
    auto& effect = scene.Create("Effect" + std::to_string(i), &poolObject);
    effect.transform().SetPosition({-500.0f, -500.0f, -0.1f});
    for (const char* part : {"Burst", "Ring", "Stars"}) {
      // The first letter picks the picture, so "Ring" gives "effect_ring". A name starting with
      // anything but B or R gets the stars, so a new part needs a case of its own.
      const std::string art = std::string("effect_") + (part[0] == 'B'   ? "burst"
                                                        : part[0] == 'R' ? "ring"
                                                                         : "stars");
      auto& piece = kit::Sprite(scene, part, &effect, art, {kPartSize, kPartSize}, {0, 0, 0});
      piece.renderer()->color = {1.0f, 1.0f, 1.0f, 0.0f};  // unseen until played
    }
    auto& animation = effect.AddComponent<engine::Animation>();
    for (const auto& clip : clips) animation.AddClip(clip);
    // The pool keeps plain pointers, so the effects have to live as long as it uses them.
    pool.effects.push_back(&effect);
  }
  return poolObject;
}

}  // namespace game
