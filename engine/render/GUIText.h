#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/render/TextMesh.h"

namespace engine {

/// Text drawn on the screen over everything; its transform's x and y place it as fractions of
/// the screen (0,0 bottom left), plus a pixel offset.
class GUIText : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::GUIText;
  GUIText() : Component(kKind) {}
  std::string_view TypeName() const override { return "GUIText"; }
  std::string text;
  /// Line height in logical pixels.
  float fontSize = 24.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;
  Color color = kWhite;
  glm::vec2 pixelOffset{0.0f};
  bool enabled = true;
};

}  // namespace engine
