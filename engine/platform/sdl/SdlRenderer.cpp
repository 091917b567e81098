/*
 * Draws a RenderList through SDL: each camera pass in order, then the screen texts on top. Meshes
 * and texts both end up as vertices_ and indices_, scratch buffers refilled for each item, which
 * Submit hands to SDL_RenderGeometry. Textures come from the art and text caches, asked for at the
 * output's scale so that they suit the real pixels rather than the logical ones.
 */
#include "engine/platform/sdl/SdlRenderer.h"

#include <cmath>
#include <iterator>

#include <SDL.h>
#include <glm/trigonometric.hpp>

#include "engine/input/Input.h"
#include "engine/platform/sdl/ArtCache.h"
#include "engine/platform/sdl/GeometryConversion.h"
#include "engine/platform/sdl/TextCache.h"

namespace engine::sdl {

namespace {

// Two triangles sharing the diagonal from corner 0 to corner 2, for corners listed in order around
// the quad.
constexpr int kQuadIndices[] = {0, 1, 2, 0, 2, 3};

// Where the anchor sits on the text's box, as fractions of its width and height from the top
// left; and how the lines of the text line up.
struct AnchorPlace {
  glm::vec2 fraction;
  TextCache::Align align;
};

AnchorPlace PlaceOf(TextAnchor anchor) {
  // The arithmetic relies on TextAnchor running left to right, row by row from the top. Index 5
  // gives column 2 and row 1, so the fraction (1, 0.5) with lines aligned right.
  const int index = static_cast<int>(anchor);
  const int column = index % 3;
  const int row = index / 3;
  constexpr TextCache::Align aligns[] = {TextCache::Align::Left, TextCache::Align::Center,
                                         TextCache::Align::Right};
  return {{column * 0.5f, row * 0.5f}, aligns[column]};
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // If the query fails, the renderer counts as not being software.
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const Options& options)
    : renderer_(renderer),
      art_(std::make_unique<ArtCache>(renderer, options.assetDir / "art")),
      texts_(std::make_unique<TextCache>(renderer, options.fontPath, options.defaultFonts)),
      software_(IsSoftware(renderer)) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Draw(const RenderList& frame) {
  // Black goes over the whole target first, so the letterbox bars stay black whatever colours the
  // passes clear to.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const CameraPass& pass : frame.passes) {
    if (pass.clearToColor) ClearScreen(pass.clearColor);
    for (const engine::DrawItem& item : pass.items) DrawItem(item);
  }
  for (const engine::DrawItem& text : frame.screenTexts) DrawText(text);
  // Comes once a frame, after the last text has been fetched from the cache and drawn.
  texts_->EndFrame();
}

// Fills the logical screen only: SDL_RenderClear would also paint the letterbox bars. Without
// blending, the software renderer fills at the speed of a clear.
void SdlRenderer::ClearScreen(Color color) {
  const SDL_Color bytes = ToSdlColor(color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // The colour's own alpha is ignored: a clear is opaque.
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
  SDL_Texture* texture = TextureOf(item);
  vertices_.clear();
  indices_.clear();
  // Only a textured quad needs splitting, since without a texture the uvs have no effect.
  if (texture && IsRepeatingQuad(item)) {
    AppendSplitQuad(item, vertices_, indices_);
  } else {
    AppendSdlVertices(item, vertices_);
    indices_ = item.indices;
  }
  Submit(texture);
}

// The text texture is white (outline black), so the vertex colour gives it its colour and fade.
void SdlRenderer::DrawText(const engine::DrawItem& item) {
  const AnchorPlace place = PlaceOf(item.anchor);
  const TextCache::Text text =
      texts_->Get(item.text, item.pixelHeight, item.outline, place.align, OutputScale());
  // Without a texture there is nothing to show, and the item is skipped.
  if (!text.texture) return;
  const float turn = glm::radians(item.rotationDegrees);
  // Unit vectors along the text's line and at right angles to it. A turn of 90 degrees gives right
  // = (0, 1) and up = (-1, 0), so the text runs upwards.
  const glm::vec2 right(std::cos(turn), std::sin(turn));
  const glm::vec2 up(-right.y, right.x);
  // Box corners from the anchor, in logical pixels with y up.
  const glm::vec2 topLeft = item.anchorPoint - right * (place.fraction.x * text.size.x) +
                            up * (place.fraction.y * text.size.y);
  const glm::vec2 across = right * text.size.x;
  const glm::vec2 down = -up * text.size.y;
  // Corners run bottom left, bottom right, top right, top left, the order kQuadIndices expects,
  // with v = 1 at the top to match y up.
  vertices_ = {ToSdlVertex(topLeft + down, {0, 0}, item.color),
               ToSdlVertex(topLeft + down + across, {1, 0}, item.color),
               ToSdlVertex(topLeft + across, {1, 1}, item.color),
               ToSdlVertex(topLeft, {0, 1}, item.color)};
  indices_.assign(std::begin(kQuadIndices), std::end(kQuadIndices));
  Submit(text.texture);
}

SDL_Texture* SdlRenderer::TextureOf(const engine::DrawItem& item) {
  if (!item.texture) return nullptr;
  // The size is that of the texture as drawn, turned from logical into output pixels.
  return art_->Get(item.texture->name, DrawnTextureSize(item) * OutputScale());
}

void SdlRenderer::Submit(SDL_Texture* texture) {
  if (texture && software_) PrepareForSoftwareRenderer(texture, vertices_, indices_, OutputScale());
  // ClearScreen leaves blending off, and SDL uses the renderer's draw mode for geometry without a
  // texture, so it is set again for each draw.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

float SdlRenderer::OutputScale() const {
  float x = 1.0f, y = 1.0f;
  SDL_RenderGetScale(renderer_, &x, &y);
  // A logical size scales both axes alike, so x speaks for both: a 1920 x 1080 output of the 1280
  // x 720 screen gives 1.5.
  return x;
}

}  // namespace engine::sdl
