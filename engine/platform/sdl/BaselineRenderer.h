#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/RenderList.h"

struct SDL_Renderer;

namespace engine::sdl {

class ArtCache;

/// Draws a frame's meshes and particles with bare SDL_RenderGeometry calls, from geometry and
/// textures prepared once as SdlRenderer prepares them every frame on a software renderer: the
/// floor against which SdlRenderer's own cost is measured (bench/).
class BaselineRenderer {
 public:
  /// Prepares the geometry of `frame` for `renderer`, with art from `assetDir`/art.
  BaselineRenderer(SDL_Renderer* renderer, const RenderList& frame,
                   const std::filesystem::path& assetDir);
  ~BaselineRenderer();
  BaselineRenderer(const BaselineRenderer&) = delete;
  BaselineRenderer& operator=(const BaselineRenderer&) = delete;

  /// Clears the target, draws the prepared geometry and waits for the renderer to finish.
  void Draw();

 private:
  struct Batch;
  Batch Prepare(const DrawItem& item);

  SDL_Renderer* renderer_;
  std::unique_ptr<ArtCache> art_;
  std::vector<Batch> batches_;
};

}  // namespace engine::sdl
