/*
 * Feeds made-up touches to the engine's input, with one flag that stops a second press or an
 * unmatched lift.
 */
#include "state/KeyFinger.h"

#include "engine/input/Input.h"

namespace game {

void KeyFinger::Press(glm::vec2 at) {
  if (down_) return;
  down_ = true;
  at_ = at;
  engine::InputFeed::TouchDown(kId, at);
}

void KeyFinger::Release() {
  if (!down_) return;
  down_ = false;
  engine::InputFeed::TouchUp(kId, at_);
}

void KeyFinger::Tap(glm::vec2 at) {
  if (down_) return;
  // Both events go out here, so the flag stays false.
  engine::InputFeed::TouchDown(kId, at);
  engine::InputFeed::TouchUp(kId, at);
}

void KeyFinger::Cancel() {
  if (!down_) return;
  down_ = false;
  engine::InputFeed::TouchCancel(kId, at_);
}

}  // namespace game
