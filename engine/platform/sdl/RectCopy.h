#pragma once

#include <span>
#include <vector>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "engine/render/RenderList.h"

namespace engine::sdl {

/// A quad drawn as one copy of a rectangle of its texture (SDL_RenderCopyF, or
/// SDL_RenderCopyExF when turned or mirrored): the software renderer blits and stretches such
/// copies many times faster than it fills textured triangles.
struct RectCopy {
  /// Texels of the texture.
  SDL_Rect source{};
  /// Logical pixels, y down, before the turn; empty when nothing of the quad is on the screen.
  SDL_FRect destination{};
  /// Clockwise degrees about the destination's centre, after the flip.
  double angle = 0.0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color color{255, 255, 255, 255};

  /// Neither turned nor mirrored: a plain SDL_RenderCopyF.
  bool upright() const { return angle == 0.0 && flip == SDL_FLIP_NONE; }
  bool empty() const { return destination.w <= 0.0f || destination.h <= 0.0f; }
};

/// The copy that draws `quad` of a texture of `textureSize` texels at `outputScale` output
/// pixels per logical pixel: its corners a rectangle (turned or mirrored), its uvs (placed)
/// a rectangle within 0..1 along the sides, one colour. Upright copies are cut to the screen
/// and their edges put on whole output pixels, so that neighbours meet without a gap and a
/// texture drawn at its own size is blitted unscaled. False when the quad is no such quad.
bool CopyOfQuad(std::span<const DrawVertex, 4> quad, glm::ivec2 textureSize, float outputScale,
                RectCopy& copy);

/// Appends the copies that draw a textured item: each quad of a mesh or of particles (4
/// vertices, triangles 0-1-2 and 0-2-3), or the pieces of a repeating quad split at its seams
/// when they are upright. False, with nothing appended, when any part must be drawn as
/// triangles.
bool AppendCopies(const DrawItem& item, glm::ivec2 textureSize, float outputScale,
                  std::vector<RectCopy>& out);

/// Draws a copy of `texture` tinted and faded by its colour, unblended when the texture is
/// `opaque` and the colour does not fade it.
void DrawCopy(SDL_Renderer* renderer, SDL_Texture* texture, bool opaque, const RectCopy& copy);

}  // namespace engine::sdl
