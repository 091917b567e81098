#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

/// Where a text's reference point sits on the text's box.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// Text drawn in the world by its object's Renderer (hidden when the renderer is disabled).
class TextMesh : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::TextMesh;
  TextMesh() : Component(kKind) {}
  std::string_view TypeName() const override { return "TextMesh"; }
  std::string text;
  /// Height of a line in world units (times the object's scale).
  float characterSize = 0.25f;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  Color color = kWhite;
  /// Width of a dark outline, as a share of the line height (0 for none).
  float outline = 0.0f;
};

}  // namespace engine
