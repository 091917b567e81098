#pragma once

#include "engine/Scripting.h"

namespace game {

/// The run's camera rig: sits on the vehicle and widens the view as the vehicle climbs.
class FollowCamera : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "FollowCamera"; }
  // After physics, so the view shows where the vehicle is in the frame being drawn.
  void LateUpdate() override;

  /// The object the rig follows.
  engine::Ref<engine::Transform> target;
  /// The object whose camera's orthographic size follows the target's height.
  engine::Ref<engine::GameObject> cameraObject;

 private:
  void MoveOntoTarget();
  void SizeViewToHeight();
};

}  // namespace game
