#include "scenes/RocketBuilder.h"

#include "run/EngineSound.h"
#include "run/RocketFlames.h"
#include "scenes/SceneKit.h"

namespace game {

namespace {

// Stage parts are 256 x 128 pixel pictures drawn 0.256 x 0.128 units large, their origin at
// the middle.
constexpr float kPartPixel = 0.001f;
constexpr glm::vec2 kPartMiddle{128.0f, 64.0f};

// The middle of a stage's nozzle mouth, in pixels of its part, and the flame's height there:
// a smaller stage has a narrower nozzle.
struct Nozzle {
  glm::vec2 mouth;
  float flameHeight;
};
constexpr Nozzle kFirstStageNozzle{{12.0f, 64.0f}, 64.0f};
constexpr Nozzle kSecondStageNozzle{{14.0f, 64.0f}, 52.0f};
constexpr Nozzle kThirdStageNozzle{{18.0f, 64.0f}, 40.0f};
// The flame art is twice as long as it is high, drawn at the nozzle's size. At top speed the
// flame burns longer and a little fuller than that: its full size.
constexpr glm::vec2 kFlameArt{2.0f, 1.0f};
constexpr glm::vec2 kTopSpeedStretch{2.4f, 1.2f};

// The flame's base sits in the nozzle, its tip trailing behind; it is drawn just under its part,
// so the nozzle's rim covers the base.
engine::GameObject& AddFlame(engine::Scene& scene, engine::GameObject& part, const char* name,
                             const Nozzle& nozzle) {
  const glm::vec2 mouth = (nozzle.mouth - kPartMiddle) * glm::vec2(1.0f, -1.0f) * kPartPixel;
  const glm::vec2 size = kFlameArt * kTopSpeedStretch * nozzle.flameHeight * kPartPixel;
  auto& flame = kit::Sprite(scene, name, &part, "exhaust_flame", size, {mouth, 0.0f}, {1.0f, 0.5f});
  flame.SetLayer(engine::Layers::IgnoreRaycast);
  flame.renderer()->sortingOrder = part.renderer()->sortingOrder - 1;
  flame.renderer()->enabled = false;  // shown while its stage burns
  return flame;
}

void AddFlames(engine::Scene& scene, engine::GameObject& firstStagePart,
               engine::GameObject& secondStagePart, engine::GameObject& thirdStagePart) {
  auto& flames = scene.Create("RocketFlames").AddComponent<RocketFlames>();
  flames.firstStageFlame = &AddFlame(scene, firstStagePart, "FirstStageFlame", kFirstStageNozzle);
  flames.secondStageFlame =
      &AddFlame(scene, secondStagePart, "SecondStageFlame", kSecondStageNozzle);
  flames.thirdStageFlame = &AddFlame(scene, thirdStagePart, "ThirdStageFlame", kThirdStageNozzle);
}

// Like the music, a looping source that starts with the scene; its script sets volume and
// pitch before the first frame is heard.
void AddEngineSound(engine::Scene& scene) {
  auto& hum = scene.Create("EngineSound");
  auto& source = hum.AddComponent<engine::AudioSource>();
  source.clip = engine::LoadAudioClip("engine_loop");
  source.loop = true;
  source.playOnAwake = true;
  source.volume = 0.0f;
  hum.AddComponent<EngineSound>();
}

}  // namespace

void BuildRocket(engine::Scene& scene, engine::GameObject& firstStagePart,
                 engine::GameObject& secondStagePart, engine::GameObject& thirdStagePart) {
  AddFlames(scene, firstStagePart, secondStagePart, thirdStagePart);
  AddEngineSound(scene);
}

}  // namespace game
