#include "hud/EffectPool.h"

#include "state/Names.h"

namespace game {

namespace {

constexpr int kPoolSize = 10;

}  // namespace

// The hit sensor looks the pool up under this name.
std::string_view EffectPool::TypeName() const {
  return EffectPoolTypeName;
}

void EffectPool::Start() {
  effectIndex = 0;
}

// The eleventh placement reuses the oldest effect object; none is ever hidden.
void EffectPool::PlayAt(glm::vec3 position) {
  AdvanceIndex();
  engine::GameObject& effect = *effects.at(effectIndex);
  effect.transform().SetPosition(position);
  Tilt(effect.transform());
  Resize(effect.transform());
  roll = engine::Random::value();
  effect.animation()->Play(AnimationFor(roll));
}

std::string_view EffectPool::AnimationFor(float roll) {
  if (roll > 0.66f) return EffectAnimationA;
  if (roll > 0.33f) return EffectAnimationB;
  return EffectAnimationC;
}

void EffectPool::AdvanceIndex() {
  effectIndex += 1;
  if (effectIndex > kPoolSize - 1) effectIndex = 0;
}

// A forward lean of 1 to 80 degrees.
void EffectPool::Tilt(engine::Transform& effect) {
  glm::vec3 angles = effect.localEulerAngles();
  angles.z = static_cast<float>(engine::Random::Range(-80, 0));
  effect.SetLocalEulerAngles(angles);
}

void EffectPool::Resize(engine::Transform& effect) {
  roll = engine::Random::Range(2.1f, 2.7f);
  effect.SetLocalScale({roll, roll, roll});
}

}  // namespace game
