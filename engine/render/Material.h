#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// Colours are red, green, blue and alpha from 0 to 1.
using Color = glm::vec4;
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

/// An image asset known by name; backends load its pixels from the asset folder.
struct Texture {
  std::string name;
  /// Repeats beyond the 0..1 range of texture coordinates (scrolling backdrops).
  bool repeat = false;
};
using TexturePtr = std::shared_ptr<Texture>;

/// The texture asset of a name (one shared instance per name).
TexturePtr LoadTexture(const std::string& name);

/// How a renderer looks: a main texture with an offset and scale per texture property,
/// and a colour.
class Material {
 public:
  /// The texture property drawn by renderers.
  static constexpr std::string_view kMainTexture = "_MainTex";

  explicit Material(TexturePtr texture = nullptr, Color color = kWhite)
      : mainTexture(std::move(texture)), color(color) {}

  TexturePtr mainTexture;
  Color color;

  /// Offset of the texture coordinates of a texture property.
  glm::vec2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, glm::vec2 offset);
  /// Scale of the texture coordinates of a texture property (1, 1 unless set).
  glm::vec2 GetTextureScale(std::string_view property) const;
  void SetTextureScale(std::string_view property, glm::vec2 scale);

 private:
  struct Placement {
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
  };
  std::map<std::string, Placement, std::less<>> placements_;
};
using MaterialPtr = std::shared_ptr<Material>;

/// The corners of a box around a mesh, in its own space.
struct MeshBounds {
  glm::vec2 low{0.0f};
  glm::vec2 high{0.0f};
};

/// Triangles in an object's own space with texture coordinates (0,0 at the bottom left of
/// the texture) and a colour per vertex. Its vertices are not changed once it has been drawn
/// (a renderer is given a new mesh instead): its bounds are worked out then and kept.
struct Mesh {
  std::vector<glm::vec2> vertices;
  std::vector<glm::vec2> uvs;
  std::vector<Color> colors;
  std::vector<int> indices;

  /// A rectangle of the given size; pivot (0..1 in each axis) is where the object's origin is.
  static std::shared_ptr<Mesh> Quad(glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});
  /// The box around the vertices, worked out when first asked.
  const MeshBounds& bounds() const;

 private:
  mutable std::optional<MeshBounds> bounds_;
};
using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
