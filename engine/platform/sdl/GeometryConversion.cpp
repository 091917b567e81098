#include "engine/platform/sdl/GeometryConversion.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/platform/sdl/SeamSplit.h"

namespace engine::sdl {

namespace {

// Pixels per whole texture along u and along v for one triangle; zero when it is degenerate.
glm::vec2 TriangleTextureSize(const DrawItem& item, int a, int b, int c) {
  const DrawVertex& v0 = item.vertices[a];
  const glm::vec2 e1 = item.vertices[b].position - v0.position;
  const glm::vec2 e2 = item.vertices[c].position - v0.position;
  const glm::vec2 t0 = PlaceUv(item, v0.uv);
  const glm::vec2 d1 = PlaceUv(item, item.vertices[b].uv) - t0;
  const glm::vec2 d2 = PlaceUv(item, item.vertices[c].uv) - t0;
  const float det = d1.x * d2.y - d2.x * d1.y;
  if (std::abs(det) < 1e-9f) return glm::vec2(0.0f);
  const glm::vec2 alongU = (e1 * d2.y - e2 * d1.y) / det;
  const glm::vec2 alongV = (e2 * d1.x - e1 * d2.x) / det;
  return {glm::length(alongU), glm::length(alongV)};
}

Uint8 ColorByte(float channel) {
  return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Whole repeats to take off the uvs so that the lowest starts within 0..1.
glm::vec2 RepeatShift(const DrawItem& item) {
  if (!item.texture || !item.texture->repeat || item.vertices.empty()) return glm::vec2(0.0f);
  glm::vec2 low(PlaceUv(item, item.vertices.front().uv));
  for (const DrawVertex& v : item.vertices) low = glm::min(low, PlaceUv(item, v.uv));
  return glm::floor(low);
}

// True when the texture's u runs up or down the screen along the quad's first edge.
bool IsQuarterTurned(const SDL_Vertex& a, const SDL_Vertex& b) {
  const float across = std::abs(b.position.x - a.position.x);
  const float down = std::abs(b.position.y - a.position.y);
  const float alongU = std::abs(b.tex_coord.x - a.tex_coord.x);
  const float alongV = std::abs(b.tex_coord.y - a.tex_coord.y);
  return (across < down) != (alongU < alongV);
}

// Half the product of area and texel coordinate at which SDL's rasteriser overflows (2^31 over
// its fixed-point scale of 8 for areas), for a margin.
constexpr double kSafeAreaTimesTexels = static_cast<double>(1 << 27);
// Rounds of halving allowed for one triangle: 2^16 pieces.
constexpr int kMostCuts = 16;

double TriangleArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  const double ux = b.position.x - a.position.x, uy = b.position.y - a.position.y;
  const double vx = c.position.x - a.position.x, vy = c.position.y - a.position.y;
  return std::abs(ux * vy - uy * vx) / 2.0;
}

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  auto mean = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
  return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
          {mean(a.color.r, b.color.r), mean(a.color.g, b.color.g), mean(a.color.b, b.color.b),
           mean(a.color.a, b.color.a)},
          {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool WithinTexture(const SDL_Vertex& v) {
  return v.tex_coord.x >= 0 && v.tex_coord.x <= 1 && v.tex_coord.y >= 0 && v.tex_coord.y <= 1;
}

// True when the diagonal the quad's two triangles share (corners 0 and 2) runs from the top left
// to the bottom right of the image. SDL looks for those two corners in the second triangle: with
// the other diagonal it does not see the rectangle and draws the two triangles.
bool SharesDownwardDiagonal(const SDL_Vertex* q) {
  return (q[2].position.x - q[0].position.x) * (q[2].position.y - q[0].position.y) > 0;
}

// True when the six indices from `at` are a quad (triangles 0-1-2, 0-2-3) that SDL's software
// renderer copies as an upright rectangle: exact corners, one colour, uvs within the texture, and
// the shared diagonal running down to the right.
bool IsCopiedAsRectangle(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                         size_t at) {
  if (at + 6 > indices.size()) return false;
  const int first = indices[at];
  const int pattern[] = {0, 1, 2, 0, 2, 3};
  for (int k = 0; k < 6; ++k) {
    if (indices[at + k] != first + pattern[k]) return false;
  }
  if (first < 0 || first + 4 > static_cast<int>(vertices.size())) return false;
  const SDL_Vertex* q = &vertices[first];
  const bool upright = (q[0].position.x == q[3].position.x && q[1].position.x == q[2].position.x &&
                        q[0].position.y == q[1].position.y && q[2].position.y == q[3].position.y) ||
                       (q[0].position.x == q[1].position.x && q[2].position.x == q[3].position.x &&
                        q[0].position.y == q[3].position.y && q[1].position.y == q[2].position.y);
  for (int k = 0; k < 4; ++k) {
    if (!SameColor(q[k].color, q[0].color) || !WithinTexture(q[k])) return false;
  }
  return upright && SharesDownwardDiagonal(q);
}

// Appends a triangle's indices, cut at the middle of its longest edge while its area is above
// `largest`. A triangle that would take more than `cutsLeft` rounds of cuts (thousands of
// screens wide) is dropped rather than risk SDL reading outside the texture.
void AppendSafeTriangle(std::vector<SDL_Vertex>& vertices, int a, int b, int c, double largest,
                        int cutsLeft, std::vector<int>& out) {
  if (TriangleArea(vertices[a], vertices[b], vertices[c]) <= largest) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  if (cutsLeft == 0) return;
  auto length = [&](int from, int to) {
    const float dx = vertices[to].position.x - vertices[from].position.x;
    const float dy = vertices[to].position.y - vertices[from].position.y;
    return dx * dx + dy * dy;
  };
  // Turn the corners so that the longest edge runs from a to b.
  if (length(b, c) > length(a, b) && length(b, c) >= length(c, a)) {
    std::tie(a, b, c) = std::tuple(b, c, a);
  } else if (length(c, a) > length(a, b)) {
    std::tie(a, b, c) = std::tuple(c, a, b);
  }
  const int middle = static_cast<int>(vertices.size());
  vertices.push_back(Midpoint(vertices[a], vertices[b]));
  AppendSafeTriangle(vertices, a, middle, c, largest, cutsLeft - 1, out);
  AppendSafeTriangle(vertices, middle, b, c, largest, cutsLeft - 1, out);
}

// Moves a corner of each quarter-turned quad by a speck (see PrepareForSoftwareRenderer).
void BreakQuarterTurnedRectangles(std::vector<SDL_Vertex>& quads, const std::vector<int>& indices) {
  if (quads.size() % 4 != 0 || indices.size() * 4 != quads.size() * 6) return;
  // Far below a pixel: SDL rounds positions to whole pixels before it fills triangles.
  constexpr float kSpeck = 1.0f / 1024.0f;
  for (size_t first = 0; first + 3 < quads.size(); first += 4) {
    if (IsQuarterTurned(quads[first], quads[first + 1])) quads[first].position.x += kSpeck;
  }
}

// Cuts the triangles too large for the texture's size (see PrepareForSoftwareRenderer).
void SplitOversizedTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices,
                             int textureSide, float outputScale) {
  const double largest =
      kSafeAreaTimesTexels / std::max(textureSide, 1) / (outputScale * outputScale);
  const int count = static_cast<int>(vertices.size());
  auto oversized = [&](size_t i) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    return std::min({a, b, c}) >= 0 && std::max({a, b, c}) < count &&
           TriangleArea(vertices[a], vertices[b], vertices[c]) > largest;
  };
  bool any = false;
  for (size_t i = 0; i + 2 < indices.size() && !any; i += 3) any = oversized(i);
  if (!any) return;
  std::vector<int> safe;
  for (size_t i = 0; i + 2 < indices.size();) {
    if (IsCopiedAsRectangle(vertices, indices, i)) {
      safe.insert(safe.end(), indices.begin() + i, indices.begin() + i + 6);
      i += 6;
    } else if (oversized(i)) {
      AppendSafeTriangle(vertices, indices[i], indices[i + 1], indices[i + 2], largest, kMostCuts,
                         safe);
      i += 3;
    } else {
      safe.insert(safe.end(), indices.begin() + i, indices.begin() + i + 3);
      i += 3;
    }
  }
  indices = std::move(safe);
}

}  // namespace

glm::vec2 PlaceUv(const DrawItem& item, glm::vec2 uv) {
  return uv * item.textureScale + item.textureOffset;
}

glm::vec2 DrawnTextureSize(const DrawItem& item) {
  glm::vec2 size(0.0f);
  const int vertexCount = static_cast<int>(item.vertices.size());
  for (size_t i = 0; i + 2 < item.indices.size(); i += 3) {
    const int a = item.indices[i], b = item.indices[i + 1], c = item.indices[i + 2];
    if (std::max({a, b, c}) >= vertexCount || std::min({a, b, c}) < 0) continue;
    size = glm::max(size, TriangleTextureSize(item, a, b, c));
  }
  return size;
}

SDL_Color ToSdlColor(Color color) {
  return {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
}

SDL_Vertex ToSdlVertex(glm::vec2 position, glm::vec2 uv, Color color) {
  // SDL refuses a whole geometry call when one texture coordinate leaves 0..1, as rounding
  // along a tiled mesh's edges can make it do by a hair.
  const glm::vec2 inside = glm::clamp(uv, 0.0f, 1.0f);
  return {
      {position.x, Screen::height - position.y}, ToSdlColor(color), {inside.x, 1.0f - inside.y}};
}

void AppendSdlVertices(const DrawItem& item, std::vector<SDL_Vertex>& out) {
  const glm::vec2 shift = RepeatShift(item);
  for (const DrawVertex& v : item.vertices) {
    out.push_back(ToSdlVertex(v.position, PlaceUv(item, v.uv) - shift, v.color));
  }
}

bool IsRepeatingQuad(const DrawItem& item) {
  return item.texture && item.texture->repeat && item.vertices.size() == 4 &&
         item.indices.size() == 6;
}

void AppendSplitQuad(const DrawItem& item, std::vector<SDL_Vertex>& vertices,
                     std::vector<int>& indices) {
  DrawVertex quad[4];
  for (int i = 0; i < 4; ++i) {
    quad[i] = item.vertices[i];
    quad[i].uv = PlaceUv(item, quad[i].uv);
  }
  for (const DrawVertex& v : SplitAtSeams(quad)) {
    if ((vertices.size() % 4) == 0) {
      const int first = static_cast<int>(vertices.size());
      for (int index : {0, 1, 2, 0, 2, 3}) indices.push_back(first + index);
    }
    vertices.push_back(ToSdlVertex(v.position, v.uv, v.color));
  }
}

void AppendItemGeometry(const DrawItem& item, std::vector<SDL_Vertex>& vertices,
                        std::vector<int>& indices) {
  if (IsRepeatingQuad(item)) {
    AppendSplitQuad(item, vertices, indices);
    return;
  }
  const int first = static_cast<int>(vertices.size());
  AppendSdlVertices(item, vertices);
  for (int index : item.indices) indices.push_back(first + index);
}

// Takes out triangles of no area: beside one, SDL may take its neighbour for half of an upright
// rectangle and fill the whole rectangle, or nothing.
void DropFlatTriangles(const std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  const int count = static_cast<int>(vertices.size());
  std::vector<int> kept;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= count) continue;
    if (TriangleArea(vertices[a], vertices[b], vertices[c]) < 1e-6) continue;
    kept.insert(kept.end(), {a, b, c});
  }
  indices = std::move(kept);
}

void PrepareForSoftwareRenderer(SDL_Texture* texture, std::vector<SDL_Vertex>& vertices,
                                std::vector<int>& indices, float outputScale) {
  BreakQuarterTurnedRectangles(vertices, indices);
  DropFlatTriangles(vertices, indices);
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  SplitOversizedTriangles(vertices, indices, std::max(width, height), outputScale);
}

}  // namespace engine::sdl
