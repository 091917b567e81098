#pragma once

#include <span>
#include <vector>

#include "engine/render/RenderList.h"

namespace engine::sdl {

/// Splits a quad of a repeating texture at the texture's seams. The quad's uvs (already
/// offset and scaled) must span a rectangle, as every quad mesh's do however it is moved,
/// turned or mirrored. Returns pieces of 4 vertices (triangles 0-1-2 and 0-2-3), each lying
/// within one repeat, with uvs brought into 0..1; positions and colours are interpolated.
std::vector<DrawVertex> SplitAtSeams(std::span<const DrawVertex, 4> quad);

}  // namespace engine::sdl
