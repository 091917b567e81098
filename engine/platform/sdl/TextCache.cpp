#include "engine/platform/sdl/TextCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace engine::sdl {

namespace {

// Frames a text may go undrawn before its texture is freed (about five seconds).
constexpr int kFramesKept = 300;
// Text is rendered at sizes 10% apart and scaled to the exact size, so that a text whose size
// changes smoothly is not rendered again every frame.
constexpr float kSizeRatio = 1.1f;
constexpr int kSmallestPoint = 4;
constexpr int kLargestPoint = 512;

const char* const kSystemFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans-Bold.ttf",
    "/usr/local/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    "/System/Library/Fonts/Supplemental/Arial Bold.ttf",
    "C:/Windows/Fonts/arialbd.ttf",
};

bool IsReadableFile(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::filesystem::path FindFont(const std::filesystem::path& preferred) {
  std::vector<std::filesystem::path> candidates;
  if (!preferred.empty()) candidates.push_back(preferred);
  if (const char* setting = std::getenv("GAME_FONT")) candidates.emplace_back(setting);
  for (const std::filesystem::path& path : candidates) {
    if (IsReadableFile(path)) return path;
    std::cerr << "warning: font " << path << " not found; trying the system fonts\n";
  }
  for (const char* path : kSystemFonts) {
    if (IsReadableFile(path)) return path;
  }
  return {};
}

int PointSizeFor(float pixels) {
  const float steps = std::round(std::log(std::max(pixels, 1.0f)) / std::log(kSizeRatio));
  const int size = static_cast<int>(std::round(std::pow(kSizeRatio, steps)));
  return std::clamp(size, kSmallestPoint, kLargestPoint);
}

int WrappedAlign(TextCache::Align align) {
  switch (align) {
    case TextCache::Align::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextCache::Align::Center:
      return TTF_WRAPPED_ALIGN_CENTER;
    case TextCache::Align::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontPath)
    : renderer_(renderer), fontPath_(FindFont(fontPath)) {
  if (TTF_Init() != 0) {
    std::cerr << "warning: the text library did not start (" << TTF_GetError()
              << "); texts are not drawn\n";
    return;
  }
  ready_ = true;
  if (fontPath_.empty()) {
    std::cerr << "warning: no font found (set GAME_FONT to a TrueType file); texts are not "
                 "drawn\n";
  }
}

TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ready_) TTF_Quit();
}

TextCache::Text TextCache::Get(const std::string& text, float lineHeight, float outline,
                               Align align, float outputScale) {
  if (text.empty() || lineHeight <= 0.0f) return {};
  const float renderHeight = lineHeight * outputScale;
  const int pointSize = PointSizeFor(renderHeight);
  const int outlinePixels =
      outline > 0.0f ? std::max(1, static_cast<int>(std::lround(outline * pointSize))) : 0;
  const Key key{text, pointSize, outlinePixels, align};
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    found = entries_.emplace(key, Render(text, pointSize, outlinePixels, align)).first;
  }
  Entry& entry = found->second;
  entry.lastUsed = frame_;
  return {entry.texture, entry.pixels * (lineHeight / entry.fontHeight)};
}

void TextCache::EndFrame() {
  ++frame_;
  std::erase_if(entries_, [&](const auto& item) {
    const Entry& entry = item.second;
    if (frame_ - entry.lastUsed <= kFramesKept) return false;
    SDL_DestroyTexture(entry.texture);
    return true;
  });
}

TTF_Font* TextCache::Font(int pointSize) {
  if (!ready_ || fontPath_.empty()) return nullptr;
  auto found = fonts_.find(pointSize);
  if (found != fonts_.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(fontPath_.string().c_str(), pointSize);
  if (!font) {
    std::cerr << "warning: font " << fontPath_ << " could not be opened (" << TTF_GetError()
              << "); texts are not drawn\n";
    fontPath_.clear();
    return nullptr;
  }
  fonts_.emplace(pointSize, font);
  return font;
}

TextCache::Entry TextCache::Render(const std::string& text, int pointSize, int outline,
                                   Align align) {
  TTF_Font* font = Font(pointSize);
  if (!font) return {};
  TTF_SetFontWrappedAlign(font, WrappedAlign(align));
  SDL_Surface* surface = RenderSurface(font, text, outline);
  if (!surface) return {};
  Entry entry;
  entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  entry.pixels = {surface->w, surface->h};
  entry.fontHeight = static_cast<float>(TTF_FontHeight(font));
  SDL_FreeSurface(surface);
  if (entry.texture) {
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  }
  return entry;
}

// White text; with an outline, laid over the same text in black grown by the outline width.
SDL_Surface* TextCache::RenderSurface(TTF_Font* font, const std::string& text, int outline) {
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
  if (!fill || outline == 0) return fill;
  TTF_SetFontOutline(font, outline);
  SDL_Surface* shape = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {0, 0, 0, 255}, 0);
  TTF_SetFontOutline(font, 0);
  if (!shape) return fill;
  SDL_Rect place{outline, outline, fill->w, fill->h};
  SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(fill, nullptr, shape, &place);
  SDL_FreeSurface(fill);
  return shape;
}

}  // namespace engine::sdl
