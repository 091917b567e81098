#pragma once

#include <vector>

#include <SDL.h>

#include "engine/render/RenderList.h"

namespace engine::sdl {

/// Texture coordinates as the item's material places them: uv * scale + offset.
glm::vec2 PlaceUv(const DrawItem& item, glm::vec2 uv);

/// The size in logical pixels at which the item shows its whole texture (the largest over its
/// triangles): the size to rasterise the texture at.
glm::vec2 DrawnTextureSize(const DrawItem& item);

/// A colour in SDL's bytes.
SDL_Color ToSdlColor(Color color);

/// A vertex in SDL's terms: origin at the top left (y flipped), v running down, colour in bytes.
SDL_Vertex ToSdlVertex(glm::vec2 position, glm::vec2 uv, Color color);

/// Appends the item's vertices in SDL's terms with their uvs placed. The uvs of a repeating
/// texture are moved by whole repeats so that they start within 0..1.
void AppendSdlVertices(const DrawItem& item, std::vector<SDL_Vertex>& out);

/// Appends the item's triangles in SDL's terms: a repeating quad split at its seams, any other
/// mesh as it is.
void AppendItemGeometry(const DrawItem& item, std::vector<SDL_Vertex>& vertices,
                        std::vector<int>& indices);

/// True for a quad (4 vertices, 6 indices) of a repeating texture: one to split at its seams.
bool IsRepeatingQuad(const DrawItem& item);

/// Appends a repeating quad split at its texture's seams, in SDL's terms: 4 vertices and 6
/// indices for each piece.
void AppendSplitQuad(const DrawItem& item, std::vector<SDL_Vertex>& vertices,
                     std::vector<int>& indices);

/// Works around two faults of SDL's software renderer (SDL 2.26 to 2.28) in textured geometry
/// drawn at `outputScale` output pixels per logical pixel:
/// - it draws a quad that is an exact upright rectangle, with its shared diagonal running down to
///   the right, as a rectangle copy, which cannot show a texture turned by a quarter (art or text
///   at 90 or 270 degrees): a corner of such a quad (vertices in groups of four) moves by a speck,
///   so that it is drawn as two triangles;
/// - it multiplies a triangle's area by its texel coordinates in 32 bits, so that a large
///   triangle of a large texture reads outside the texture: such triangles are cut in halves
///   until they are safe (quads that it copies as rectangles take another path and stay whole).
void PrepareForSoftwareRenderer(SDL_Texture* texture, std::vector<SDL_Vertex>& vertices,
                                std::vector<int>& indices, float outputScale);

}  // namespace engine::sdl
