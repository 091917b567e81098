#pragma once

#include "engine/Scripting.h"

namespace game {

/// Keeps the scene's music audible only while the music setting is on. It does not start or
/// stop the music; once a second it sets its audio source's volume from the setting.
class MusicPlayer : public engine::Behaviour {
 public:
  MusicPlayer();
  std::string_view TypeName() const override { return "MusicPlayer"; }
  void Start() override;

 private:
  void ApplyMusicSetting();
};

}  // namespace game
