#pragma once

#include "engine/Scripting.h"

namespace game {

/// A status line on the screen: the flips of the current combo and the tracked object's x.
class FlipStatusText : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "FlipStatusText"; }
  void Update() override;

  /// The object whose world x is shown (the vehicle).
  engine::Ref<engine::GameObject> trackedObject;
};

}  // namespace game
