#pragma once

#include "engine/Scripting.h"

namespace game {

/// Leads from a screen back to the main menu, through the loading scene, when a back key or
/// the gamepad's back button goes down: the way out of screens whose own buttons lead on only.
class BackToMainMenu : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "BackToMainMenu"; }
  void Update() override;
};

}  // namespace game
