/*
 * Reads gamepad axes for scripts and queues the events of script-worked fingers through InputFeed.
 */
#include "engine/input/Input.h"

#include "engine/input/InputFeed.h"

namespace engine {

float Input::GetAxis(std::string_view name) {
  // Axes at rest have no entry, so a missing name reads as 0.
  const auto found = axes_.find(name);
  return found == axes_.end() ? 0.0f : found->second;
}

void Input::PutFingerDown(int fingerId, glm::vec2 position) {
  // Named, so that it lasts until the event is queued.
  const InputFeed::Untold untold;
  InputFeed::TouchDown(fingerId, position);
}

void Input::LiftFinger(int fingerId, glm::vec2 position) {
  const InputFeed::Untold untold;
  InputFeed::TouchUp(fingerId, position);
}

void Input::CancelFinger(int fingerId, glm::vec2 position) {
  const InputFeed::Untold untold;
  InputFeed::TouchCancel(fingerId, position);
}

}  // namespace engine
