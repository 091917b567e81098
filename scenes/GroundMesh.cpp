#include "scenes/GroundMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

namespace {

using engine::Mesh;

// The surface cut where it crosses a multiple of tileX along x or of tileY along y, so that
// each piece lies within one tile column (and one tile row at its top).
std::vector<glm::vec2> CutAtTiles(const std::vector<glm::vec2>& surface, float tileX, float tileY) {
  std::vector<glm::vec2> cut{surface.front()};
  for (size_t i = 1; i < surface.size(); ++i) {
    const glm::vec2 a = surface[i - 1], b = surface[i];
    std::vector<float> at;
    auto crossings = [&](float from, float to, float tile) {
      if (tile <= 0.0f || from == to) return;
      const float low = std::min(from, to), high = std::max(from, to);
      for (float k = std::floor(low / tile) + 1; k * tile < high; ++k) {
        at.push_back((k * tile - from) / (to - from));
      }
    };
    crossings(a.x, b.x, tileX);
    crossings(a.y, b.y, tileY);
    std::sort(at.begin(), at.end());
    for (float t : at) cut.push_back(a + (b - a) * t);
    cut.push_back(b);
  }
  return cut;
}

void AddQuad(Mesh& mesh, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4]) {
  const int first = static_cast<int>(mesh.vertices.size());
  for (int k = 0; k < 4; ++k) {
    mesh.vertices.push_back(corners[k]);
    mesh.uvs.push_back(uvs[k]);
    mesh.colors.push_back(engine::kWhite);
  }
  // A piece whose top meets its row line at one end is a triangle: leave out the flat half.
  auto twice = [&](int a, int b, int c) {
    const glm::vec2 u = corners[b] - corners[a], v = corners[c] - corners[a];
    return u.x * v.y - u.y * v.x;
  };
  for (const auto& [a, b, c] : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
    if (std::abs(twice(a, b, c)) > 1e-9f)
      mesh.indices.insert(mesh.indices.end(), {first + a, first + b, first + c});
  }
}

// Where x falls in its tile: 0..1, with the right edge of a piece at 1 rather than 0.
float InTile(float x, float tile, float columnStart) {
  return std::clamp((x - columnStart) / tile, 0.0f, 1.0f);
}

// Whole tiles from a row line down to the bottom, across x0..x1 of one tile column.
void AddWholeTiles(Mesh& mesh, float x0, float x1, float u0, float u1, float row, float bottom,
                   float tile) {
  for (float top = row; top > bottom + 1e-4f; top -= tile) {
    const float low = std::max(bottom, top - tile);
    const float v = 1.0f - (top - low) / tile;
    AddQuad(mesh, {{x0, low}, {x1, low}, {x1, top}, {x0, top}},
            {{u0, v}, {u1, v}, {u1, 1.0f}, {u0, 1.0f}});
  }
}

}  // namespace

// Each piece of the surface gets its own top piece, down to the tile row line below it; the
// whole tiles under neighbouring pieces of one column and row are laid once for all of them,
// which keeps the mesh small.
engine::MeshPtr GroundFillMesh(const std::vector<glm::vec2>& surface, float bottom, float tile) {
  auto mesh = std::make_shared<Mesh>();
  const std::vector<glm::vec2> cut = CutAtTiles(surface, tile, tile);
  struct Span {
    float column, row, x0, x1, u0, u1;
  };
  std::vector<Span> spans;
  for (size_t i = 1; i < cut.size(); ++i) {
    const glm::vec2 a = cut[i - 1], b = cut[i];
    if (b.x <= a.x) continue;
    const float column = std::floor((a.x + b.x) * 0.5f / tile) * tile;
    const float ua = InTile(a.x, tile, column), ub = InTile(b.x, tile, column);
    const float row = std::floor(std::min(a.y, b.y) / tile + 1e-4f) * tile;
    AddQuad(*mesh, {{a.x, row}, {b.x, row}, b, a},
            {{ua, 0.0f}, {ub, 0.0f}, {ub, (b.y - row) / tile}, {ua, (a.y - row) / tile}});
    if (!spans.empty() && spans.back().column == column && spans.back().row == row) {
      spans.back().x1 = b.x;
      spans.back().u1 = ub;
    } else {
      spans.push_back({column, row, a.x, b.x, ua, ub});
    }
  }
  for (const Span& span : spans) {
    AddWholeTiles(*mesh, span.x0, span.x1, span.u0, span.u1, span.row, bottom, tile);
  }
  return mesh;
}

engine::MeshPtr GroundEdgeMesh(const std::vector<glm::vec2>& surface, float above, float below,
                               float tile) {
  auto mesh = std::make_shared<Mesh>();
  const std::vector<glm::vec2> cut = CutAtTiles(surface, tile, 0.0f);
  for (size_t i = 1; i < cut.size(); ++i) {
    const glm::vec2 a = cut[i - 1], b = cut[i];
    if (b.x <= a.x) continue;
    const float column = std::floor((a.x + b.x) * 0.5f / tile) * tile;
    const float ua = InTile(a.x, tile, column), ub = InTile(b.x, tile, column);
    AddQuad(*mesh, {{a.x, a.y - below}, {b.x, b.y - below}, {b.x, b.y + above}, {a.x, a.y + above}},
            {{ua, 0.0f}, {ub, 0.0f}, {ub, 1.0f}, {ua, 1.0f}});
  }
  return mesh;
}

}  // namespace game
