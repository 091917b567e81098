#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "engine/platform/sdl/TextCache.h"
#include "engine/render/RenderList.h"

namespace engine::sdl {

/// How the lines of a text line up for its anchor: left, centred or right.
TextCache::Align AlignOf(TextAnchor anchor);

/// The corners of a text's box of `size` logical pixels, the anchor where the text's anchor
/// point is, turned anticlockwise by its rotation and coloured with its colour, with uvs
/// spanning the whole texture: bottom left, bottom right, top right, top left.
std::array<DrawVertex, 4> TextCorners(const DrawItem& text, glm::vec2 size);

}  // namespace engine::sdl
