/*
 * Converts between screen pixels and world points for an orthographic view, and finds the main
 * camera. The view's half height is orthographicSize and its half width follows from the screen's
 * shape; the camera's rotation plays no part.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace engine {

float Camera::aspect() {
  return static_cast<float>(Screen::width) / Screen::height;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screenPoint) const {
  const glm::vec3 eye = transform().position();
  const float halfWidth = orthographicSize * aspect();
  // Pixels become -1 to 1 across the view, then world units: with orthographicSize 5, a point
  // three quarters up gives 0.5, so 2.5 above the eye.
  return {eye.x + (screenPoint.x / Screen::width * 2.0f - 1.0f) * halfWidth,
          eye.y + (screenPoint.y / Screen::height * 2.0f - 1.0f) * orthographicSize,
          eye.z + screenPoint.z};
}

Ray Camera::ScreenPointToRay(glm::vec3 screenPoint) const {
  return {ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f}), {0.0f, 0.0f, 1.0f}};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
  const glm::vec3 eye = transform().position();
  const float halfWidth = orthographicSize * aspect();
  return {((worldPoint.x - eye.x) / halfWidth + 1.0f) * 0.5f * Screen::width,
          ((worldPoint.y - eye.y) / orthographicSize + 1.0f) * 0.5f * Screen::height,
          worldPoint.z - eye.z};
}

Checked<Camera> Camera::main() {
  Camera* found = nullptr;
  Engine::Current().world().ForEachActive<Camera>([&](Camera& camera) {
    // The walk goes on after a match, so the check on found keeps the first.
    if (!found && camera.enabled && camera.CompareTag("MainCamera")) found = &camera;
  });
  return found;
}

}  // namespace engine
