#include "menus/UpgradeEffects.h"

namespace game {

void UpgradeEffects::Awake() {
  ThirdStageAcceleration = 1.8f;
  Show(*thirdStagePart);
  SecondStageAcceleration = 1.8f;
  Show(*secondStagePart);
  FirstStageAcceleration = 3.0f;
  Show(*firstStagePart);
  TopDriveSpeed = 7.5f;
  Show(*topSpeedPart);
  ThirdStageCapacity = 1.2f;
  SecondStageCapacity = 1.2f;
  FirstStageCapacity = 1.2f;
}

// Every upgrade is always fitted, so its part shows even where the scene stores it hidden.
void UpgradeEffects::Show(engine::GameObject& part) {
  part.renderer()->enabled = true;
}

}  // namespace game
