/*
 * Draws a RenderList by walking its camera passes in order and then its screen texts, which
 * therefore lie on top. Meshes and texts each try plain rectangle copies first and fall back on
 * triangles sent through Submit. Both paths change blend modes and tints kept by SDL, so each
 * drawing step sets the state it relies on. Textures come from the two caches, asked for at the
 * current output scale.
 */
#include "engine/platform/sdl/SdlRenderer.h"

#include <iterator>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/sdl/ArtCache.h"
#include "engine/platform/sdl/GeometryConversion.h"
#include "engine/platform/sdl/RectCopy.h"
#include "engine/platform/sdl/TextCache.h"
#include "engine/platform/sdl/TextPlacement.h"

namespace engine::sdl {

namespace {

// Two triangles sharing the diagonal from corner 0 to corner 2, which needs the four corners in
// order around the quad.
constexpr int kQuadIndices[] = {0, 1, 2, 0, 2, 3};

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // If SDL cannot describe the renderer, it counts as not being the software one.
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

glm::ivec2 TextureSize(SDL_Texture* texture) {
  // Stays 0 x 0 if the query fails.
  glm::ivec2 size(0);
  SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
  return size;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const Options& options)
    : renderer_(renderer),
      art_(std::make_unique<ArtCache>(renderer, options.assetDir / "art")),
      texts_(std::make_unique<TextCache>(renderer, options.fontPath, options.defaultFonts)),
      software_(IsSoftware(renderer)) {}

// Defined here, where ArtCache and TextCache are complete types; the header only declares them,
// and unique_ptr cannot delete an incomplete type.
SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Draw(const RenderList& frame) {
  // The art cache hears of a new scene before any of that scene's art is requested. Since scene_
  // starts at 0, a first frame numbered 0 does not count as a change.
  if (frame.scene != scene_) {
    art_->BeginScene();
    scene_ = frame.scene;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Clears the whole target to black, letterbox bars included, so nothing of an earlier frame
  // stays there when a pass does not clear.
  SDL_RenderClear(renderer_);
  for (const CameraPass& pass : frame.passes) {
    if (pass.clearToColor) ClearScreen(pass.clearColor);
    for (const engine::DrawItem& item : pass.items) DrawItem(item);
  }
  for (const engine::DrawItem& text : frame.screenTexts) DrawText(text);
  // Called once per frame, after the last text has been requested, as camera passes can contain
  // texts too.
  texts_->EndFrame();
}

// Fills the logical screen only: SDL_RenderClear would also paint the letterbox bars. Without
// blending, the software renderer fills at the speed of a clear.
void SdlRenderer::ClearScreen(Color color) {
  const SDL_Color bytes = ToSdlColor(color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bytes.r, bytes.g, bytes.b, 255);
  const SDL_FRect screen{0.0f, 0.0f, Screen::width, Screen::height};
  SDL_RenderFillRectF(renderer_, &screen);
}

void SdlRenderer::DrawItem(const engine::DrawItem& item) {
  if (item.kind == engine::DrawItem::Kind::Text) {
    DrawText(item);
  } else {
    DrawMesh(item);
  }
}

void SdlRenderer::DrawMesh(const engine::DrawItem& item) {
  if (item.vertices.empty() || item.indices.empty()) return;
  const ArtCache::Art art =
      item.texture ? art_->Get(item.texture->name, DrawnTextureSize(item) * OutputScale())
                   : ArtCache::Art{};
  copies_.clear();
  // Without a texture, or when the item cannot be expressed as copies, it is drawn as triangles
  // instead; a null texture leaves just the vertex colours.
  if (art.texture && AppendCopies(item, TextureSize(art.texture), OutputScale(), copies_)) {
    for (const RectCopy& copy : copies_) DrawCopy(renderer_, art.texture, art.opaque, copy);
    return;
  }
  vertices_.clear();
  indices_.clear();
  AppendItemGeometry(item, vertices_, indices_);
  Submit(art.texture);
}

// The text texture is white (outline black), so the colour gives it its colour and fade.
void SdlRenderer::DrawText(const engine::DrawItem& item) {
  const TextCache::Text text =
      texts_->Get(item.text, item.pixelHeight, item.outline, AlignOf(item.anchor), OutputScale());
  if (!text.texture) return;
  const std::array<DrawVertex, 4> corners = TextCorners(item, text.size);
  RectCopy copy;
  // A text whose quad qualifies as a rectangle copy ends here; other quads go on as two triangles.
  if (CopyOfQuad(corners, TextureSize(text.texture), OutputScale(), copy)) {
    DrawCopy(renderer_, text.texture, false, copy);
    return;
  }
  vertices_.clear();
  for (const DrawVertex& corner : corners) {
    vertices_.push_back(ToSdlVertex(corner.position, corner.uv, corner.color));
  }
  indices_.assign(std::begin(kQuadIndices), std::end(kQuadIndices));
  Submit(text.texture);
}

// Copies leave their tint, fade and blend mode on the texture; SDL_RenderGeometry must see none.
void SdlRenderer::Submit(SDL_Texture* texture) {
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  if (texture && software_) PrepareForSoftwareRenderer(texture, vertices_, indices_, OutputScale());
  // SDL uses the renderer's own blend mode for geometry without a texture, and ClearScreen leaves
  // that at none, which would make translucent shapes solid.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

float SdlRenderer::OutputScale() const {
  float x = 1.0f, y = 1.0f;
  SDL_RenderGetScale(renderer_, &x, &y);
  // The logical size keeps its proportions, so both axes share one scale: a 1920 x 1080 output of
  // a 1280 x 720 screen gives 1.5.
  return x;
}

}  // namespace engine::sdl
