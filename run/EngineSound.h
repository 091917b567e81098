#pragma once

#include "engine/Scripting.h"

namespace game {

/// The rocket's running hum: every frame sets its object's looping audio source to the sound
/// setting, louder and higher the faster the vehicle drives, silent without fuel or while the
/// game is paused.
class EngineSound : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "EngineSound"; }
  void Update() override;

 private:
  static float Volume(float throttle);
  static float Pitch(float throttle);
};

}  // namespace game
