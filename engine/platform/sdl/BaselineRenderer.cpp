/*
 * Prepares geometry once in the constructor and replays it on every Draw. Each item that is not
 * text becomes one batch, in pass and item order, so later ones are painted over earlier ones. The
 * textures belong to art_, and the batches only point at them, so art_ must live as long as they
 * are drawn.
 */
#include "engine/platform/sdl/BaselineRenderer.h"

#include <SDL.h>

#include "engine/platform/sdl/ArtCache.h"
#include "engine/platform/sdl/GeometryConversion.h"

namespace engine::sdl {

// One draw call's texture and geometry, ready for SDL.
struct BaselineRenderer::Batch {
  SDL_Texture* texture = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

BaselineRenderer::BaselineRenderer(SDL_Renderer* renderer, const RenderList& frame,
                                   const std::filesystem::path& assetDir)
    : renderer_(renderer), art_(std::make_unique<ArtCache>(renderer, assetDir / "art")) {
  for (const CameraPass& pass : frame.passes) {
    for (const DrawItem& item : pass.items) {
      if (item.kind != DrawItem::Kind::Text) batches_.push_back(Prepare(item));
    }
  }
}

BaselineRenderer::~BaselineRenderer() = default;

// The item's geometry as SdlRenderer makes it on a software renderer, once.
BaselineRenderer::Batch BaselineRenderer::Prepare(const DrawItem& item) {
  Batch batch;
  if (item.texture) batch.texture = art_->Get(item.texture->name, DrawnTextureSize(item));
  if (IsRepeatingQuad(item)) {
    AppendSplitQuad(item, batch.vertices, batch.indices);
  } else {
    AppendSdlVertices(item, batch.vertices);
    batch.indices = item.indices;
  }
  // This sizes its triangle cuts by the texture's pixels, so an item without a texture skips it.
  if (batch.texture) PrepareForSoftwareRenderer(batch.texture, batch.vertices, batch.indices, 1.0f);
  return batch;
}

void BaselineRenderer::Draw() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const Batch& batch : batches_) {
    SDL_RenderGeometry(renderer_, batch.texture, batch.vertices.data(),
                       static_cast<int>(batch.vertices.size()), batch.indices.data(),
                       static_cast<int>(batch.indices.size()));
  }
  // SDL may queue draw calls, so without the flush a caller timing Draw could stop the clock
  // before they have run.
  SDL_RenderFlush(renderer_);
}

}  // namespace engine::sdl
