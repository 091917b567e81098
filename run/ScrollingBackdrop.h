#pragma once

#include "engine/Scripting.h"

namespace game {

/// The run's backdrop: keeps level with the vehicle and drifts its picture for parallax.
class ScrollingBackdrop : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "ScrollingBackdrop"; }
  void Start() override;
  // After physics, so the backdrop stands where the vehicle is in the frame being drawn.
  void LateUpdate() override;

  /// The object whose x the backdrop takes and whose x speed scrolls the picture.
  engine::Ref<engine::GameObject> followed;
  /// The object whose texture scrolls.
  engine::Ref<engine::GameObject> backdrop;
  /// Horizontal texture offset so far, in texture units; never wrapped, the texture repeats.
  float scroll = 0.0f;

 private:
  void KeepLevelWithFollowed();
  void ScrollWithSpeed();
};

}  // namespace game
