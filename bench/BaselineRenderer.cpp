/*
 * Turns a frame's render list into a flat list of draw steps once, in the constructor, so that
 * repeated drawing costs little beyond the SDL calls. Clears, items and texts each have a prepare
 * method that appends at most one step to steps_. Draw() replays steps_ from front to back, so the
 * order of preparation is the painting order. Later changes to the frame are not picked up.
 */
#include "bench/BaselineRenderer.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/sdl/ArtCache.h"
#include "engine/platform/sdl/GeometryConversion.h"
#include "engine/platform/sdl/RectCopy.h"
#include "engine/platform/sdl/TextCache.h"
#include "engine/platform/sdl/TextPlacement.h"

namespace engine::sdl {

namespace {

glm::ivec2 TextureSize(SDL_Texture* texture) {
  glm::ivec2 size(0);
  SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
  return size;
}

}  // namespace

// One draw call: a fill of the screen, copies of a texture, or triangles.
struct BaselineRenderer::Step {
  bool fill = false;
  SDL_Color color{};
  SDL_Texture* texture = nullptr;
  bool opaque = false;
  std::vector<RectCopy> copies;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

BaselineRenderer::BaselineRenderer(SDL_Renderer* renderer, const RenderList& frame,
                                   const std::filesystem::path& assetDir)
    : renderer_(renderer),
      art_(std::make_unique<ArtCache>(renderer, assetDir / "art")),
      texts_(std::make_unique<TextCache>(renderer, std::filesystem::path(),
                                         std::vector<std::filesystem::path>())) {
  for (const CameraPass& pass : frame.passes) {
    if (pass.clearToColor) PrepareClear(pass.clearColor);
    for (const DrawItem& item : pass.items) {
      if (item.kind == DrawItem::Kind::Text) {
        PrepareText(item);
      } else {
        PrepareItem(item);
      }
    }
  }
  // Screen texts come after all the passes, so they are painted on top.
  for (const DrawItem& text : frame.screenTexts) PrepareText(text);
}

// Defined here, where Step and both caches are complete types, as destroying the vector and the
// unique_ptrs requires.
BaselineRenderer::~BaselineRenderer() = default;

void BaselineRenderer::PrepareClear(Color color) {
  Step step;
  step.fill = true;
  step.color = ToSdlColor(color);
  steps_.push_back(std::move(step));
}

void BaselineRenderer::PrepareItem(const DrawItem& item) {
  Step step;
  if (item.texture) {
    const ArtCache::Art art = art_->Get(item.texture->name, DrawnTextureSize(item));
    step.texture = art.texture;
    step.opaque = art.opaque;
  }
  // An item without a texture, or one that AppendCopies turns down, falls through to triangles.
  if (step.texture && AppendCopies(item, TextureSize(step.texture), 1.0f, step.copies)) {
    steps_.push_back(std::move(step));
    return;
  }
  AppendItemGeometry(item, step.vertices, step.indices);
  if (step.texture) PrepareForSoftwareRenderer(step.texture, step.vertices, step.indices, 1.0f);
  steps_.push_back(std::move(step));
}

void BaselineRenderer::PrepareText(const DrawItem& text) {
  const TextCache::Text rendered =
      texts_->Get(text.text, text.pixelHeight, text.outline, AlignOf(text.anchor), 1.0f);
  RectCopy copy;
  // With no texture the corner test is skipped; a text that fails either test adds no step and is
  // not drawn.
  if (!rendered.texture ||
      !CopyOfQuad(TextCorners(text, rendered.size), TextureSize(rendered.texture), 1.0f, copy)) {
    return;
  }
  Step step;
  step.texture = rendered.texture;
  step.copies.push_back(copy);
  steps_.push_back(std::move(step));
}

void BaselineRenderer::Draw() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_FRect screen{0.0f, 0.0f, Screen::width, Screen::height};
  for (const Step& step : steps_) {
    if (step.fill) {
      // Unblended, so the fill replaces whatever earlier passes drew; the colour's own alpha is
      // ignored.
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, step.color.r, step.color.g, step.color.b, 255);
      SDL_RenderFillRectF(renderer_, &screen);
    }
    for (const RectCopy& copy : step.copies) DrawCopy(renderer_, step.texture, step.opaque, copy);
    if (!step.indices.empty()) {
      // A fill leaves the blend mode at NONE, which untextured triangles would otherwise inherit.
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(renderer_, step.texture, step.vertices.data(),
                         static_cast<int>(step.vertices.size()), step.indices.data(),
                         static_cast<int>(step.indices.size()));
    }
  }
  // SDL may batch commands; flushing runs them inside this call, so a caller's timing includes
  // them.
  SDL_RenderFlush(renderer_);
}

}  // namespace engine::sdl
