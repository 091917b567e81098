#include "run/FollowCamera.h"

namespace game {

namespace {

constexpr float kBaseSize = 1.3f;
constexpr float kHeightFactor = 0.4f;

}  // namespace

void FollowCamera::LateUpdate() {
  MoveOntoTarget();
  SizeViewToHeight();
}

void FollowCamera::MoveOntoTarget() {
  transform().SetPosition(target->position());
}

void FollowCamera::SizeViewToHeight() {
  // Not clamped: far below the course the size reaches zero, and the engine then draws
  // nothing through this camera.
  cameraObject->camera()->orthographicSize = kBaseSize + kHeightFactor * target->position().y;
}

}  // namespace game
