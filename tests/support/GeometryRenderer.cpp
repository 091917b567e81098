/*
 * Draws a render list through an SDL renderer: the camera passes in order, each with its optional
 * clear and its items, then the screen texts over them. Meshes and texts are both turned into
 * vertices and indices in buffers shared by all items, so each item is submitted before the next
 * one refills them.
 */
#include "tests/support/GeometryRenderer.h"

#include "engine/input/Input.h"
#include "engine/platform/sdl/GeometryConversion.h"
#include "engine/platform/sdl/TextPlacement.h"

namespace testing_support {

using namespace engine::sdl;

GeometryRenderer::GeometryRenderer(SDL_Renderer* renderer, const std::filesystem::path& assetDir)
    : renderer_(renderer), art_(renderer, assetDir / "art"), texts_(renderer, {}, {}) {}

void GeometryRenderer::Draw(const engine::RenderList& frame) {
  // Starts from black, so nothing of an earlier frame shows where no pass clears.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const engine::CameraPass& pass : frame.passes) {
    if (pass.clearToColor) Clear(pass.clearColor);
    for (const engine::DrawItem& item : pass.items) {
      if (item.kind == engine::DrawItem::Kind::Text) {
        DrawText(item);
      } else {
        DrawMesh(item);
      }
    }
  }
  for (const engine::DrawItem& text : frame.screenTexts) DrawText(text);
  // SDL may queue draw calls; flushing carries them out before the caller reads the pixels.
  SDL_RenderFlush(renderer_);
}

void GeometryRenderer::Clear(engine::Color color) {
  const SDL_Color bytes = ToSdlColor(color);
  // Without blending the fill replaces what earlier passes drew.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bytes.r, bytes.g, bytes.b, 255);
  const SDL_FRect screen{0.0f, 0.0f, engine::Screen::width, engine::Screen::height};
  SDL_RenderFillRectF(renderer_, &screen);
}

void GeometryRenderer::DrawMesh(const engine::DrawItem& item) {
  if (item.vertices.empty() || item.indices.empty()) return;
  // An item without a texture passes null, and SDL then fills its triangles with the vertex
  // colours alone.
  SDL_Texture* texture =
      item.texture ? art_.Get(item.texture->name, DrawnTextureSize(item)).texture : nullptr;
  vertices_.clear();
  indices_.clear();
  AppendItemGeometry(item, vertices_, indices_);
  Submit(texture);
}

void GeometryRenderer::DrawText(const engine::DrawItem& item) {
  const TextCache::Text text =
      texts_.Get(item.text, item.pixelHeight, item.outline, AlignOf(item.anchor), 1.0f);
  if (!text.texture) return;
  vertices_.clear();
  for (const engine::DrawVertex& corner : TextCorners(item, text.size)) {
    vertices_.push_back(ToSdlVertex(corner.position, corner.uv, corner.color));
  }
  // Two triangles share the diagonal from corner 0 to corner 2.
  indices_ = {0, 1, 2, 0, 2, 3};
  Submit(text.texture);
}

void GeometryRenderer::Submit(SDL_Texture* texture) {
  if (texture) PrepareForSoftwareRenderer(texture, vertices_, indices_, 1.0f);
  // SDL uses this mode for untextured geometry, while a texture brings its own. It is set each
  // time because Clear leaves blending off.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace testing_support
