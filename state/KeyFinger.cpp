/*
 * Feeds one finger's events to the engine's input, where down_ lets a held press end only once, by
 * Release or Cancel.
 */
#include "state/KeyFinger.h"

#include "engine/input/Input.h"

namespace game {

void KeyFinger::Press(glm::vec2 at) {
  if (down_) return;
  down_ = true;
  at_ = at;
  engine::Input::PutFingerDown(kId, at);
}

void KeyFinger::Release() {
  if (!down_) return;
  down_ = false;
  engine::Input::LiftFinger(kId, at_);
}

// Leaves down_ false, as the lift is already queued here, so a Release that follows sends no
// second one.
void KeyFinger::Tap(glm::vec2 at) {
  if (down_) return;
  engine::Input::PutFingerDown(kId, at);
  engine::Input::LiftFinger(kId, at);
}

void KeyFinger::Cancel() {
  if (!down_) return;
  down_ = false;
  engine::Input::CancelFinger(kId, at_);
}

}  // namespace game
