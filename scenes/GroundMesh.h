#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Material.h"

namespace game {

/// The earth under a surface line, down to a depth, tiled with a texture of the given size
/// in world units. Every piece stays within one tile, so no texture coordinate leaves 0..1.
engine::MeshPtr GroundFillMesh(const std::vector<glm::vec2>& surface, float bottom, float tile);

/// A strip along a surface line (grass on top), from above above it to below below it, tiled
/// along x every tile units.
engine::MeshPtr GroundEdgeMesh(const std::vector<glm::vec2>& surface, float above, float below,
                               float tile);

}  // namespace game
