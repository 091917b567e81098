#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"

namespace engine {

class World;

/// A vertex on the screen: logical pixels with the origin at the bottom left.
struct DrawVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  Color color = kWhite;
};

/// One thing a frame draws: a textured mesh, a text, or an emitter's particles.
struct DrawItem {
  enum class Kind { Mesh, Text, Particles };
  Kind kind = Kind::Mesh;
  std::string objectName;
  int objectId = 0;
  /// Null draws plain colour.
  TexturePtr texture;
  /// Offset and scale of the texture coordinates (the material's main texture placement).
  glm::vec2 textureOffset{0.0f};
  glm::vec2 textureScale{1.0f};
  /// Meshes and particle quads: triangles in screen pixels.
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  /// Texts: the string, its line height in pixels, its anchor point, rotation and colour.
  std::string text;
  float pixelHeight = 0.0f;
  glm::vec2 anchorPoint{0.0f};
  TextAnchor anchor = TextAnchor::MiddleCenter;
  float rotationDegrees = 0.0f;
  Color color = kWhite;
  float outline = 0.0f;
  /// Particles alive in the emitter.
  int particleCount = 0;
};

/// What one camera draws, back to front.
struct CameraPass {
  std::string cameraName;
  bool clearToColor = true;
  Color clearColor = kWhite;
  std::vector<DrawItem> items;
};

/// Everything a frame draws: camera passes by depth, then screen texts on top.
struct RenderList {
  std::vector<CameraPass> passes;
  std::vector<DrawItem> screenTexts;
  /// The number of the scene load the frame belongs to: a new number tells a backend that
  /// what the earlier scene drew may be let go.
  unsigned scene = 0;

  /// The first item drawn for the named object, or null.
  const DrawItem* Find(std::string_view objectName) const;
  /// True when anything is drawn for the named object.
  bool Draws(std::string_view objectName) const { return Find(objectName) != nullptr; }
  /// Number of items drawn in all passes.
  size_t itemCount() const;
};

/// The frame the world's active cameras see, culled to the screen.
RenderList BuildRenderList(const World& world);

}  // namespace engine
