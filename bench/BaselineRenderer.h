#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/RenderList.h"

struct SDL_Renderer;

namespace engine::sdl {

class ArtCache;
class TextCache;

/// Draws a frame with bare SDL calls from what is prepared once: art rasterised at the size
/// the frame draws it, texts rendered, quads as rectangle copies (opaque art unblended), other
/// meshes as geometry made as SdlRenderer makes it on a software renderer. The floor against
/// which SdlRenderer's own cost is measured (bench/).
class BaselineRenderer {
 public:
  /// Prepares the drawing of `frame` for `renderer`, with art from `assetDir`/art.
  BaselineRenderer(SDL_Renderer* renderer, const RenderList& frame,
                   const std::filesystem::path& assetDir);
  ~BaselineRenderer();
  BaselineRenderer(const BaselineRenderer&) = delete;
  BaselineRenderer& operator=(const BaselineRenderer&) = delete;

  /// Clears the target, draws the prepared frame and waits for the renderer to finish.
  void Draw();

 private:
  struct Step;
  void PrepareClear(Color color);
  void PrepareItem(const DrawItem& item);
  void PrepareText(const DrawItem& text);

  SDL_Renderer* renderer_;
  std::unique_ptr<ArtCache> art_;
  std::unique_ptr<TextCache> texts_;
  std::vector<Step> steps_;
};

}  // namespace engine::sdl
