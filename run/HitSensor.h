#pragma once

#include <vector>

#include "engine/Scripting.h"

namespace game {

/// The vehicle's front sensor: obstacles slow the vehicle and break the combo; targets are
/// knocked out with an effect and a sound, and give fuel back during a combo.
class HitSensor : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "HitSensor"; }
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  /// Bursts at every obstacle contact.
  engine::Ref<engine::GameObject> impactParticles;
  /// Turned to a random angle and burst at every target hit.
  engine::Ref<engine::GameObject> hitEmitter;
  /// Carries the EffectPool that shows the effect where a target stood.
  engine::Ref<engine::GameObject> effectPoolObject;
  /// At least six clips; one of the first six plays at every target hit.
  std::vector<engine::AudioClipPtr> hitSounds;
  /// Index of the hit sound drawn last.
  int soundIndex = 0;

 private:
  void HitObstacle();
  void HitTarget(engine::GameObject& target);
  void BurstHitEmitter();
  void PlayHitSound();
  void AddComboFuel();
};

}  // namespace game
