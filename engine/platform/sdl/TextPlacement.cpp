#include "engine/platform/sdl/TextPlacement.h"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace engine::sdl {

namespace {

int ColumnOf(TextAnchor anchor) {
  return static_cast<int>(anchor) % 3;
}

int RowOf(TextAnchor anchor) {
  return static_cast<int>(anchor) / 3;
}

}  // namespace

TextCache::Align AlignOf(TextAnchor anchor) {
  constexpr TextCache::Align aligns[] = {TextCache::Align::Left, TextCache::Align::Center,
                                         TextCache::Align::Right};
  return aligns[ColumnOf(anchor)];
}

std::array<DrawVertex, 4> TextCorners(const DrawItem& text, glm::vec2 size) {
  // Where the anchor sits on the box, as fractions of its width and height from the top left.
  const glm::vec2 fraction(ColumnOf(text.anchor) * 0.5f, RowOf(text.anchor) * 0.5f);
  const float turn = glm::radians(text.rotationDegrees);
  const glm::vec2 right(std::cos(turn), std::sin(turn));
  const glm::vec2 up(-right.y, right.x);
  // Box corners from the anchor, in logical pixels with y up.
  const glm::vec2 topLeft =
      text.anchorPoint - right * (fraction.x * size.x) + up * (fraction.y * size.y);
  const glm::vec2 across = right * size.x;
  const glm::vec2 down = -up * size.y;
  return {DrawVertex{topLeft + down, {0, 0}, text.color},
          DrawVertex{topLeft + down + across, {1, 0}, text.color},
          DrawVertex{topLeft + across, {1, 1}, text.color},
          DrawVertex{topLeft, {0, 1}, text.color}};
}

}  // namespace engine::sdl
