#include "engine/platform/sdl/RectCopy.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/input/Input.h"
#include "engine/platform/sdl/GeometryConversion.h"
#include "engine/platform/sdl/SeamSplit.h"

namespace engine::sdl {

namespace {

// Uvs this far outside 0..1, or from a corner of their rectangle, still count as on it.
constexpr float kUvTolerance = 1e-4f;
// Corners this far (a share of the sides) from a rectangle's still make one.
constexpr float kShapeTolerance = 1e-3f;
// Turns this close to none are none.
constexpr double kAngleTolerance = 1e-3;
// Quads with a side under a pixel stay triangles, which SDL draws as at least a speck.
constexpr float kSmallestSide = 1.0f;
// A hair of an output pixel added to the edges: SDL's software renderer truncates the
// destination, and an edge meant to be whole must not fall just short of it.
constexpr float kEdgeHair = 1e-3f;
constexpr int kQuadPattern[] = {0, 1, 2, 0, 2, 3};

bool SameColor(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool WithinTexture(glm::vec2 uv) {
  return uv.x >= -kUvTolerance && uv.y >= -kUvTolerance && uv.x <= 1.0f + kUvTolerance &&
         uv.y <= 1.0f + kUvTolerance;
}

// Where a uv falls in the texture: texels from the top left.
glm::vec2 Texel(glm::vec2 uv, glm::ivec2 textureSize) {
  const glm::vec2 inside = glm::clamp(uv, 0.0f, 1.0f);
  return glm::vec2(inside.x, 1.0f - inside.y) * glm::vec2(textureSize);
}

// Logical pixels with y down, as SDL has them.
glm::vec2 ScreenPoint(glm::vec2 position) {
  return {position.x, Screen::height - position.y};
}

bool OneColor(std::span<const DrawVertex, 4> quad) {
  const SDL_Color first = ToSdlColor(quad[0].color);
  for (const DrawVertex& v : quad) {
    if (!SameColor(ToSdlColor(v.color), first) || !WithinTexture(v.uv)) return false;
  }
  return true;
}

// The quad's screen corners at the texel rectangle's top left, top right, bottom left and
// bottom right; false when its uvs do not sit on the four corners.
bool FindCorners(std::span<const DrawVertex, 4> quad, glm::ivec2 textureSize, glm::vec2 low,
                 glm::vec2 high, glm::vec2 (&corners)[4]) {
  const glm::vec2 targets[4] = {low, {high.x, low.y}, {low.x, high.y}, high};
  const float tolerance = kUvTolerance * static_cast<float>(glm::max(textureSize.x, textureSize.y));
  bool taken[4] = {};
  for (int c = 0; c < 4; ++c) {
    int found = -1;
    for (int i = 0; i < 4 && found < 0; ++i) {
      const glm::vec2 d = glm::abs(Texel(quad[i].uv, textureSize) - targets[c]);
      if (!taken[i] && d.x <= tolerance && d.y <= tolerance) found = i;
    }
    if (found < 0) return false;
    taken[found] = true;
    corners[c] = ScreenPoint(quad[found].position);
  }
  return true;
}

bool IsRectangle(glm::vec2 across, glm::vec2 down, glm::vec2 farCorner) {
  const float a = glm::length(across), d = glm::length(down);
  return a >= kSmallestSide && d >= kSmallestSide &&
         glm::length(farCorner - across - down) <= kShapeTolerance * (a + d) &&
         std::abs(glm::dot(across, down)) <= kShapeTolerance * a * d;
}

// The turn of the texture's x axis on the screen (clockwise degrees in (-180, 180]), after a
// mirror when the texture's y axis is on the other side of it.
double TurnOf(glm::vec2 across, bool mirrored) {
  double angle = glm::degrees(std::atan2(static_cast<double>(across.y), across.x));
  if (mirrored) angle -= 180.0;
  if (angle <= -180.0) angle += 360.0;
  return std::abs(angle) < kAngleTolerance ? 0.0 : angle;
}

// Sets an upright copy's destination (the quad cut to the screen, edges on the whole output
// pixels at or before them, as SDL's triangles put them) and the texels under it. A texture shown
// within a texel of its own size keeps its own size, so that SDL blits it unscaled.
void PlaceUpright(glm::vec2 low, glm::vec2 size, glm::vec2 texLow, glm::vec2 texHigh,
                  glm::ivec2 textureSize, float scale, RectCopy& copy) {
  const glm::vec2 screen = glm::vec2(Screen::width, Screen::height) * scale;
  const glm::vec2 outLow = glm::clamp(glm::floor(low * scale), glm::vec2(0.0f), screen);
  const glm::vec2 outHigh = glm::clamp(glm::floor((low + size) * scale), glm::vec2(0.0f), screen);
  const glm::ivec2 pixels(outHigh - outLow);
  if (pixels.x <= 0 || pixels.y <= 0) {
    copy.destination = {};
    return;
  }
  const glm::vec2 texelsPerPixel = (texHigh - texLow) / (size * scale);
  const glm::vec2 from = texLow + (outLow - low * scale) * texelsPerPixel;
  const glm::vec2 to = texLow + (outHigh - low * scale) * texelsPerPixel;
  int first[2], count[2];
  for (int axis = 0; axis < 2; ++axis) {
    const int side = textureSize[axis];
    first[axis] = std::clamp(static_cast<int>(std::round(from[axis])), 0, side - 1);
    const int last = std::clamp(static_cast<int>(std::round(to[axis])), first[axis] + 1, side);
    const bool ownSize = std::abs(texelsPerPixel[axis] - 1.0f) * pixels[axis] < 1.0f;
    count[axis] = ownSize ? std::min(pixels[axis], side) : last - first[axis];
    first[axis] = std::min(first[axis], side - count[axis]);
  }
  copy.source = {first[0], first[1], count[0], count[1]};
  copy.destination = {(outLow.x + kEdgeHair) / scale, (outLow.y + kEdgeHair) / scale,
                      (pixels.x + kEdgeHair) / scale, (pixels.y + kEdgeHair) / scale};
}

// Sets a turned or mirrored copy's destination about the quad's centre and its texels; SDL
// turns the whole copy and cuts it to the screen itself.
void PlaceTurned(glm::vec2 center, glm::vec2 size, glm::vec2 texLow, glm::vec2 texHigh, float scale,
                 RectCopy& copy) {
  const glm::ivec2 first(glm::round(texLow));
  const glm::ivec2 last = glm::max(glm::ivec2(glm::round(texHigh)), first + 1);
  copy.source = {first.x, first.y, last.x - first.x, last.y - first.y};
  const glm::vec2 pixels = glm::max(glm::round(size * scale), glm::vec2(1.0f));
  const glm::vec2 corner = glm::floor(center * scale - pixels * 0.5f);
  copy.destination = {(corner.x + kEdgeHair) / scale, (corner.y + kEdgeHair) / scale,
                      (pixels.x + kEdgeHair) / scale, (pixels.y + kEdgeHair) / scale};
}

// The quad's vertices with their uvs placed by the item's material.
void PlacedQuad(const DrawItem& item, size_t first, DrawVertex (&quad)[4]) {
  for (int k = 0; k < 4; ++k) {
    quad[k] = item.vertices[first + k];
    quad[k].uv = PlaceUv(item, quad[k].uv);
  }
}

bool HasQuadIndices(const DrawItem& item, size_t quad) {
  for (int k = 0; k < 6; ++k) {
    if (item.indices[6 * quad + k] != static_cast<int>(4 * quad) + kQuadPattern[k]) return false;
  }
  return true;
}

bool AppendSeamPieces(const DrawItem& item, glm::ivec2 textureSize, float outputScale,
                      std::vector<RectCopy>& out) {
  DrawVertex quad[4];
  PlacedQuad(item, 0, quad);
  const std::vector<DrawVertex> pieces = SplitAtSeams(quad);
  for (size_t first = 0; first + 4 <= pieces.size(); first += 4) {
    RectCopy copy;
    const std::span<const DrawVertex, 4> piece(pieces.data() + first, 4);
    if (!CopyOfQuad(piece, textureSize, outputScale, copy) || !copy.upright()) return false;
    out.push_back(copy);
  }
  return true;
}

bool AppendQuads(const DrawItem& item, glm::ivec2 textureSize, float outputScale,
                 std::vector<RectCopy>& out) {
  const size_t quads = item.vertices.size() / 4;
  if (quads == 0 || item.vertices.size() != 4 * quads || item.indices.size() != 6 * quads) {
    return false;
  }
  for (size_t q = 0; q < quads; ++q) {
    DrawVertex quad[4];
    PlacedQuad(item, 4 * q, quad);
    RectCopy copy;
    if (!HasQuadIndices(item, q) || !CopyOfQuad(quad, textureSize, outputScale, copy)) return false;
    out.push_back(copy);
  }
  return true;
}

}  // namespace

bool CopyOfQuad(std::span<const DrawVertex, 4> quad, glm::ivec2 textureSize, float outputScale,
                RectCopy& copy) {
  if (textureSize.x <= 0 || textureSize.y <= 0 || !OneColor(quad)) return false;
  glm::vec2 texLow(Texel(quad[0].uv, textureSize)), texHigh(texLow);
  for (const DrawVertex& v : quad) {
    texLow = glm::min(texLow, Texel(v.uv, textureSize));
    texHigh = glm::max(texHigh, Texel(v.uv, textureSize));
  }
  glm::vec2 corners[4];
  if (!FindCorners(quad, textureSize, texLow, texHigh, corners)) return false;
  const glm::vec2 across = corners[1] - corners[0], down = corners[2] - corners[0];
  if (!IsRectangle(across, down, corners[3] - corners[0])) return false;
  const bool mirrored = across.x * down.y - across.y * down.x < 0.0f;
  copy.angle = TurnOf(across, mirrored);
  copy.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  copy.color = ToSdlColor(quad[0].color);
  const glm::vec2 size(glm::length(across), glm::length(down));
  const glm::vec2 center = (corners[0] + corners[3]) * 0.5f;
  if (copy.upright()) {
    PlaceUpright(corners[0], size, texLow, texHigh, textureSize, outputScale, copy);
  } else {
    PlaceTurned(center, size, texLow, texHigh, outputScale, copy);
  }
  return true;
}

bool AppendCopies(const DrawItem& item, glm::ivec2 textureSize, float outputScale,
                  std::vector<RectCopy>& out) {
  const size_t start = out.size();
  const bool copied = IsRepeatingQuad(item) ? AppendSeamPieces(item, textureSize, outputScale, out)
                                            : AppendQuads(item, textureSize, outputScale, out);
  if (!copied) out.resize(start);
  return copied;
}

void DrawCopy(SDL_Renderer* renderer, SDL_Texture* texture, bool opaque, const RectCopy& copy) {
  if (copy.empty()) return;
  SDL_SetTextureColorMod(texture, copy.color.r, copy.color.g, copy.color.b);
  SDL_SetTextureAlphaMod(texture, copy.color.a);
  const bool blended = !opaque || copy.color.a < 255;
  SDL_SetTextureBlendMode(texture, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  if (copy.upright()) {
    SDL_RenderCopyF(renderer, texture, &copy.source, &copy.destination);
  } else {
    SDL_RenderCopyExF(renderer, texture, &copy.source, &copy.destination, copy.angle, nullptr,
                      copy.flip);
  }
}

}  // namespace engine::sdl
