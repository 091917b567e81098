#pragma once

#include <vector>

#include "engine/Scripting.h"

namespace game {

/// Plays a four-frame animation strip by stepping the texture offset of its materials five
/// times a second, each object starting at its own random moment.
class TextureFrameCycler : public engine::Behaviour {
 public:
  TextureFrameCycler();
  std::string_view TypeName() const override { return "TextureFrameCycler"; }
  void Start() override;

  /// Shows the next frame of the strip on entries 0 to 3 of materials.
  void AdvanceFrame();

  /// The materials whose texture offset is stepped (at least four).
  std::vector<engine::MaterialPtr> materials;
  /// The current x offset: 0, 0.25, 0.5 or 0.75.
  float frameOffset = 0.0f;
};

}  // namespace game
