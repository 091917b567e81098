/*
 * Keeps the shared textures, the texture placement of materials and the geometry of meshes.
 * Textures are made on first request and held for the rest of the program; placements exist only
 * for properties that have been set, and the getters answer with defaults for others.
 */
#include "engine/render/Material.h"

#include <glm/common.hpp>

namespace engine {

TexturePtr LoadTexture(const std::string& name) {
  static std::map<std::string, TexturePtr> loaded;
  // A new name gets a null entry; as this is a reference, the assignment below fills the map
  // itself.
  TexturePtr& texture = loaded[name];
  if (!texture) texture = std::make_shared<Texture>(Texture{name});
  return texture;
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
  auto found = placements_.find(property);
  return found == placements_.end() ? glm::vec2(0.0f) : found->second.offset;
}

void Material::SetTextureOffset(std::string_view property, glm::vec2 offset) {
  auto found = placements_.find(property);
  // A new entry starts with scale 1, so setting only an offset leaves the size alone.
  if (found == placements_.end())
    found = placements_.emplace(std::string(property), Placement{}).first;
  found->second.offset = offset;
}

glm::vec2 Material::GetTextureScale(std::string_view property) const {
  auto found = placements_.find(property);
  return found == placements_.end() ? glm::vec2(1.0f) : found->second.scale;
}

void Material::SetTextureScale(std::string_view property, glm::vec2 scale) {
  auto found = placements_.find(property);
  if (found == placements_.end())
    found = placements_.emplace(std::string(property), Placement{}).first;
  found->second.scale = scale;
}

const MeshBounds& Mesh::bounds() const {
  if (!bounds_) {
    // Starts inside out so that the first vertex sets both corners; a mesh without vertices keeps
    // this inverted box.
    MeshBounds box{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (glm::vec2 v : vertices) {
      box.low = glm::min(box.low, v);
      box.high = glm::max(box.high, v);
    }
    bounds_ = box;
  }
  return *bounds_;
}

std::shared_ptr<Mesh> Mesh::Quad(glm::vec2 size, glm::vec2 pivot) {
  auto mesh = std::make_shared<Mesh>();
  // Size (4, 2) with pivot (0.5, 0.5) runs from (-2, -1) to (2, 1); pivot (0, 0) puts the origin
  // at the bottom left.
  const glm::vec2 low = -pivot * size;
  const glm::vec2 high = low + size;
  mesh->vertices = {{low.x, low.y}, {high.x, low.y}, {high.x, high.y}, {low.x, high.y}};
  mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh->colors.assign(4, kWhite);
  mesh->indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

}  // namespace engine
