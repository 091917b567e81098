#pragma once

#include <filesystem>
#include <vector>

#include <SDL.h>

#include "engine/platform/sdl/ArtCache.h"
#include "engine/platform/sdl/TextCache.h"
#include "engine/render/RenderList.h"

namespace testing_support {

/// Draws a frame as SdlRenderer drew every item before it copied quads as rectangles: all
/// through SDL_RenderGeometry, with the same art and text textures. The reference against
/// which the copies are checked to leave the picture as it was.
class GeometryRenderer {
 public:
  /// Draws on `renderer` (it must outlive this) with art from `assetDir`/art.
  GeometryRenderer(SDL_Renderer* renderer, const std::filesystem::path& assetDir);

  /// Draws the frame and waits for the renderer to finish.
  void Draw(const engine::RenderList& frame);

 private:
  void Clear(engine::Color color);
  void DrawMesh(const engine::DrawItem& item);
  void DrawText(const engine::DrawItem& item);
  void Submit(SDL_Texture* texture);

  SDL_Renderer* renderer_;
  engine::sdl::ArtCache art_;
  engine::sdl::TextCache texts_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace testing_support
