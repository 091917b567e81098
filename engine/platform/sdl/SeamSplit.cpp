#include "engine/platform/sdl/SeamSplit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>

namespace engine::sdl {

namespace {

// Uvs this close to a whole number count as on the seam, so no sliver piece is made.
constexpr float kSeamTolerance = 1e-4f;
// Beyond this many repeats along an axis the pieces would be specks: draw one unsplit.
constexpr int kMostRepeats = 64;

struct UvRect {
  glm::vec2 low{std::numeric_limits<float>::max()};
  glm::vec2 high{std::numeric_limits<float>::lowest()};
};

// The quad's corners at (low u, low v), (high u, low v), (high u, high v), (low u, high v).
struct Corners {
  const DrawVertex* at[4];
};

UvRect UvBounds(std::span<const DrawVertex, 4> quad) {
  UvRect rect;
  for (const DrawVertex& v : quad) {
    rect.low = glm::min(rect.low, v.uv);
    rect.high = glm::max(rect.high, v.uv);
  }
  return rect;
}

Corners FindCorners(std::span<const DrawVertex, 4> quad, const UvRect& rect) {
  const glm::vec2 targets[4] = {
      rect.low, {rect.high.x, rect.low.y}, rect.high, {rect.low.x, rect.high.y}};
  Corners corners{};
  for (int c = 0; c < 4; ++c) {
    auto distance = [&](const DrawVertex& v) {
      const glm::vec2 d = glm::abs(v.uv - targets[c]);
      return d.x + d.y;
    };
    corners.at[c] = &*std::min_element(quad.begin(), quad.end(),
                                       [&](auto& a, auto& b) { return distance(a) < distance(b); });
  }
  return corners;
}

// The point of the quad at a fraction (s along u, t along v) of its uv rectangle.
DrawVertex Interpolate(const Corners& corners, glm::vec2 st) {
  auto blend = [&](auto member) {
    const auto bottom = glm::mix(corners.at[0]->*member, corners.at[1]->*member, st.x);
    const auto top = glm::mix(corners.at[3]->*member, corners.at[2]->*member, st.x);
    return glm::mix(bottom, top, st.y);
  };
  return {blend(&DrawVertex::position), {}, blend(&DrawVertex::color)};
}

// Whole-number cells covered by [low, high] along one axis (at least one).
std::pair<int, int> CellRange(float low, float high) {
  const int first = static_cast<int>(std::floor(low + kSeamTolerance));
  const int last = static_cast<int>(std::ceil(high - kSeamTolerance)) - 1;
  return {first, std::max(first, last)};
}

glm::vec2 Fraction(glm::vec2 uv, const UvRect& rect) {
  const glm::vec2 size = rect.high - rect.low;
  return {size.x > 0.0f ? (uv.x - rect.low.x) / size.x : 0.0f,
          size.y > 0.0f ? (uv.y - rect.low.y) / size.y : 0.0f};
}

void AddPiece(const Corners& corners, const UvRect& rect, glm::vec2 cell, UvRect piece,
              std::vector<DrawVertex>& out) {
  const glm::vec2 uvs[4] = {
      piece.low, {piece.high.x, piece.low.y}, piece.high, {piece.low.x, piece.high.y}};
  for (glm::vec2 uv : uvs) {
    DrawVertex v = Interpolate(corners, Fraction(uv, rect));
    v.uv = uv - cell;
    out.push_back(v);
  }
}

}  // namespace

std::vector<DrawVertex> SplitAtSeams(std::span<const DrawVertex, 4> quad) {
  const UvRect rect = UvBounds(quad);
  const Corners corners = FindCorners(quad, rect);
  const auto [firstU, lastU] = CellRange(rect.low.x, rect.high.x);
  const auto [firstV, lastV] = CellRange(rect.low.y, rect.high.y);
  std::vector<DrawVertex> pieces;
  if (lastU - firstU >= kMostRepeats || lastV - firstV >= kMostRepeats) {
    AddPiece(corners, rect, glm::floor(rect.low), rect, pieces);
    return pieces;
  }
  for (int v = firstV; v <= lastV; ++v) {
    for (int u = firstU; u <= lastU; ++u) {
      const glm::vec2 cell(u, v);
      const UvRect piece{glm::max(rect.low, cell), glm::min(rect.high, cell + 1.0f)};
      AddPiece(corners, rect, cell, piece, pieces);
    }
  }
  return pieces;
}

}  // namespace engine::sdl
