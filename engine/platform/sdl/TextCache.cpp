#include "engine/platform/sdl/TextCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <vector>

namespace engine::sdl {

namespace {

// Frames a text may go undrawn before its texture is freed (about five seconds).
constexpr int kFramesKept = 300;
// Bytes of pixels that the textures not drawn in the last frame may hold.
constexpr size_t kUnusedBytesKept = size_t{4} << 20;
// Text is rendered at sizes 10% apart and scaled to the exact size, so that a text whose size
// changes smoothly is not rendered again every frame.
constexpr float kSizeRatio = 1.1f;
constexpr int kSmallestPoint = 4;
constexpr int kLargestPoint = 512;

// DejaVu Sans Bold (fonts-dejavu-core) where the usual systems keep it, else a like font.
const char* const kDefaultFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans-Bold.ttf",
    "/usr/local/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    "/System/Library/Fonts/Supplemental/Arial Bold.ttf",
    "C:/Windows/Fonts/arialbd.ttf",
};

std::vector<std::filesystem::path> DefaultFonts() {
  return {std::begin(kDefaultFonts), std::end(kDefaultFonts)};
}

// Any size will do to find out whether a file is a font.
constexpr int kTrialPoint = 16;

std::string Quoted(const std::filesystem::path& path) {
  return std::string("\"").append(path.string()).append("\"");
}

// Whether SDL2_ttf can open a file as a font; if not, why.
bool OpensAsFont(const std::filesystem::path& path, std::string& why) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    why = "not found";
    return false;
  }
  TTF_Font* font = TTF_OpenFont(path.string().c_str(), kTrialPoint);
  if (!font) {
    why = std::string("not a font: ") + TTF_GetError();
    return false;
  }
  TTF_CloseFont(font);
  return true;
}

std::filesystem::path FirstThatOpens(const std::vector<std::filesystem::path>& fonts) {
  for (const std::filesystem::path& path : fonts) {
    std::string why;
    if (OpensAsFont(path, why)) return path;
  }
  return {};
}

// `refused` tells of the fonts asked for that cannot be used; `chosen` is empty when no font
// can be.
void ReportFontChoice(const std::string& refused, const std::filesystem::path& chosen) {
  if (!chosen.empty()) {
    std::cerr << "warning: " << refused << "; texts use " << Quoted(chosen) << "\n";
    return;
  }
  std::cerr << "warning: "
            << (refused.empty() ? "no font found" : refused + ", nor can a default font")
            << " (install DejaVu Sans from fonts-dejavu-core, or set GAME_FONT to a TrueType "
               "file); texts are not drawn\n";
}

// The font the texts use: the one asked for, else GAME_FONT, else the first default font that
// opens (the given ones, or DejaVu Sans Bold when none are given). One message tells of the fonts
// asked for that cannot be used and of what is used instead, or that no font can be.
std::filesystem::path ChooseFont(const std::filesystem::path& asked,
                                 const std::vector<std::filesystem::path>& defaults) {
  std::vector<std::filesystem::path> askedFor;
  if (!asked.empty()) askedFor.push_back(asked);
  const char* setting = std::getenv("GAME_FONT");
  if (setting && *setting) askedFor.emplace_back(setting);
  std::string refused;
  std::filesystem::path chosen;
  for (const std::filesystem::path& path : askedFor) {
    std::string why;
    if (OpensAsFont(path, why)) {
      chosen = path;
      break;
    }
    refused +=
        (refused.empty() ? "font " : "; font ") + Quoted(path) + " cannot be used (" + why + ")";
  }
  if (chosen.empty()) chosen = FirstThatOpens(defaults.empty() ? DefaultFonts() : defaults);
  if (!refused.empty() || chosen.empty()) ReportFontChoice(refused, chosen);
  return chosen;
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

TextCache::TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontPath,
                     const std::vector<std::filesystem::path>& defaultFonts)
    : renderer_(renderer) {
  if (TTF_Init() != 0) {
    std::cerr << "warning: the text library did not start (" << TTF_GetError()
              << "); texts are not drawn\n";
    return;
  }
  ready_ = true;
  fontPath_ = ChooseFont(fontPath, defaultFonts);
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
    bytes_ += BytesOf(found->second);
  }
  Entry& entry = found->second;
  entry.lastUsed = frame_;
  return {entry.texture, entry.pixels * (lineHeight / entry.fontHeight)};
}

void TextCache::EndFrame() {
  std::erase_if(entries_, [&](const auto& item) {
    const Entry& entry = item.second;
    if (frame_ - entry.lastUsed < kFramesKept) return false;
    bytes_ -= BytesOf(entry);
    SDL_DestroyTexture(entry.texture);
    return true;
  });
  FreeUnusedOverBudget();
  ++frame_;
}

size_t TextCache::BytesOf(const Entry& entry) {
  return static_cast<size_t>(entry.pixels.x) * static_cast<size_t>(entry.pixels.y) * 4;
}

// Least recently drawn first; what the frame just drawn used stays. Most frames stay within
// the budget and go no further than the sum.
void TextCache::FreeUnusedOverBudget() {
  size_t used = 0;
  for (const auto& [key, entry] : entries_) {
    if (entry.lastUsed == frame_) used += BytesOf(entry);
  }
  if (bytes_ - used <= kUnusedBytesKept) return;
  std::vector<std::map<Key, Entry>::iterator> unused;
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (entry->second.lastUsed != frame_) unused.push_back(entry);
  }
  std::sort(unused.begin(), unused.end(),
            [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
  for (auto entry : unused) {
    if (bytes_ - used <= kUnusedBytesKept) return;
    bytes_ -= BytesOf(entry->second);
    SDL_DestroyTexture(entry->second.texture);
    entries_.erase(entry);
  }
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
