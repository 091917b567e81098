#pragma once

#include "engine/Scripting.h"

namespace game {

/// The start-up screen: shown for two seconds at launch, then on to the main menu.
class SplashScreen : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "SplashScreen"; }
  void Start() override;

 private:
  engine::Coroutine ShowThenGoToMainMenu();
};

}  // namespace game
