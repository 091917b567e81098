#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/render/RenderList.h"

namespace engine::sdl {

/// Pixels print as their channels in failure messages.
inline void PrintTo(const OffscreenRenderer::Pixel& p, std::ostream* out) {
  *out << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

}  // namespace engine::sdl

namespace platform_tests {

using Pixel = engine::sdl::OffscreenRenderer::Pixel;

inline constexpr engine::Color kRed{1, 0, 0, 1};
inline constexpr engine::Color kGreen{0, 1, 0, 1};
inline constexpr engine::Color kBlue{0, 0, 1, 1};
inline constexpr engine::Color kBlack{0, 0, 0, 1};

/// An axis-aligned quad from `low` to `high` in logical pixels (y up), uvs 0..1.
inline engine::DrawItem Quad(glm::vec2 low, glm::vec2 high, engine::Color color = engine::kWhite,
                             engine::TexturePtr texture = nullptr) {
  engine::DrawItem item;
  item.texture = std::move(texture);
  item.vertices = {{low, {0, 0}, color},
                   {{high.x, low.y}, {1, 0}, color},
                   {high, {1, 1}, color},
                   {{low.x, high.y}, {0, 1}, color}};
  item.indices = {0, 1, 2, 0, 2, 3};
  return item;
}

/// A frame of one camera pass that clears to `clear` and draws `items`.
inline engine::RenderList OnePass(std::vector<engine::DrawItem> items,
                                  engine::Color clear = kBlue) {
  engine::RenderList frame;
  frame.passes.push_back({"Camera", true, clear, std::move(items)});
  return frame;
}

/// The image pixel at a logical point (y up from the bottom of the screen).
inline Pixel At(const engine::sdl::OffscreenRenderer& screen, glm::vec2 point) {
  return screen.PixelAt(static_cast<int>(point.x),
                        engine::Screen::height - 1 - static_cast<int>(point.y));
}

/// How often `part` occurs in `text`.
inline int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace platform_tests
