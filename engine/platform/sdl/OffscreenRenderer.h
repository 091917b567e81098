#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/platform/sdl/SdlRenderer.h"

struct SDL_Surface;

namespace engine::sdl {

/// Draws render lists into a 1280 x 720 image in memory with SDL's software renderer, with no
/// window and no display: for screenshots of headless runs and for tests.
class OffscreenRenderer {
 public:
  /// A pixel of the image.
  struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
  };

  /// Throws std::runtime_error when SDL cannot make the image.
  explicit OffscreenRenderer(const SdlRenderer::Options& options);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  /// Draws a frame into the image, replacing the last one.
  void Draw(const RenderList& frame);
  /// Writes the image as PNG; false (and a message on stderr) when it cannot be written.
  bool SavePng(const std::filesystem::path& path) const;
  /// A pixel of the image: column from the left, row from the top, as in the PNG.
  Pixel PixelAt(int column, int row) const;
  /// The software renderer, for drawing into the image by other means (benchmarks).
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> drawer_;
};

}  // namespace engine::sdl
