#include "run/FlipCounter.h"

#include "hud/ComboHud.h"
#include "state/SoundEffects.h"

namespace game {

namespace {

// A flip begins once the body is upside down in this quadrant, whichever way it turned.
bool InFlipQuadrant(float z) {
  return z > 180.0f && z < 270.0f;
}
// It is complete once the body is back within 90 degrees of upright.
bool NearUpright(float z) {
  return z > 270.0f || z < 90.0f;
}

}  // namespace

void FlipCounter::Start() {
  armed = true;
}

void FlipCounter::Update() {
  // Touching anything drops a flip that was not finished in the air.
  if (!vehicle->airborne) {
    armed = true;
    return;
  }
  const float z = transform().eulerAngles().z;
  if (armed && InFlipQuadrant(z)) {
    armed = false;
  } else if (!armed && NearUpright(z)) {
    CountFlip();
  }
}

void FlipCounter::CountFlip() {
  FlipCombo += 1;
  ComboHud::ComboMeter = 1.0f;
  ComboHud::ComboShown = false;
  armed = true;
  PlaySoundEffect(flipSound, transform().position());
}

}  // namespace game
