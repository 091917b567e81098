/*
 * Loads SVG art as textures and keeps one for each name and size step. Get picks the step and
 * looks the texture up; on a miss Rasterise reads the file, renders it to a surface and makes a
 * texture from that. A failure at any of these stages puts the name in broken_, after which Get
 * hands out the shared placeholder for it at every size without reading the file again.
 */
#include "engine/platform/sdl/ArtCache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string_view>

#include <SDL_image.h>

namespace engine::sdl {

namespace {

constexpr int kSmallestStep = 16;
constexpr int kLargestStep = 2048;
constexpr int kPlaceholderSize = 64;
constexpr int kPlaceholderCell = 8;

// Whether SVG text runs to its closing tag. A file cut short can still parse, into part of its
// picture or into none of it, so only a whole file is drawn.
bool IsWhole(std::string_view text) {
  const size_t last = text.find_last_not_of(" \t\r\n");
  return last != std::string_view::npos && text.substr(0, last + 1).ends_with("</svg>");
}

// The art as a surface, or null with the reason in `why`.
SDL_Surface* LoadSvg(const std::filesystem::path& path, int width, int height, std::string& why) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    why = "cannot be read";
    return nullptr;
  }
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  if (!IsWhole(text)) {
    why = "not a whole SVG file: it does not end with </svg>";
    return nullptr;
  }
  // The stream reads straight from text without copying it, so text must outlive the load. The
  // loader leaves the stream open, so it is closed here.
  SDL_RWops* memory = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* surface = memory ? IMG_LoadSizedSVG_RW(memory, width, height) : nullptr;
  if (memory) SDL_RWclose(memory);
  if (!surface) why = IMG_GetError();
  return surface;
}

SDL_Surface* CheckerSurface() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSize, kPlaceholderSize, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  const Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
  const Uint32 black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
  for (int y = 0; y < kPlaceholderSize; y += kPlaceholderCell) {
    for (int x = 0; x < kPlaceholderSize; x += kPlaceholderCell) {
      const SDL_Rect cell{x, y, kPlaceholderCell, kPlaceholderCell};
      const bool even = (x / kPlaceholderCell + y / kPlaceholderCell) % 2 == 0;
      SDL_FillRect(surface, &cell, even ? magenta : black);
    }
  }
  return surface;
}

}  // namespace

ArtCache::ArtCache(SDL_Renderer* renderer, std::filesystem::path folder)
    : renderer_(renderer), folder_(std::move(folder)) {}

ArtCache::~ArtCache() {
  for (auto& [key, texture] : textures_) {
    // The placeholder can sit in the map under several keys, since Get stores whatever Rasterise
    // returns, so it is skipped here and destroyed once below.
    if (texture != placeholder_) SDL_DestroyTexture(texture);
  }
  if (placeholder_) SDL_DestroyTexture(placeholder_);
}

int ArtCache::SizeStep(float drawnSide) {
  // Clamped before the cast so that a negative or huge side cannot leave the unsigned range. A
  // side of 100.2 becomes 101 and then 128; 0 becomes 1 and then 16.
  const float side = std::clamp(std::ceil(drawnSide), 1.0f, static_cast<float>(kLargestStep));
  return std::clamp(static_cast<int>(std::bit_ceil(static_cast<unsigned>(side))), kSmallestStep,
                    kLargestStep);
}

SDL_Texture* ArtCache::Get(const std::string& name, glm::vec2 drawnSize) {
  if (broken_.contains(name)) return Placeholder();
  const bool wide = drawnSize.x >= drawnSize.y;
  const int step = SizeStep(std::max(drawnSize.x, drawnSize.y));
  // Only the longer side is fixed: 300 by 100 gives (512, 0) and 100 by 300 gives (0, 512). Equal
  // sides count as wide.
  const Key key{name, wide ? step : 0, wide ? 0 : step};
  auto found = textures_.find(key);
  if (found != textures_.end()) return found->second;
  SDL_Texture* texture = Rasterise(name, std::get<1>(key), std::get<2>(key));
  textures_.emplace(key, texture);
  return texture;
}

SDL_Texture* ArtCache::Rasterise(const std::string& name, int width, int height) {
  const std::filesystem::path path = folder_ / (name + ".svg");
  std::string why;
  SDL_Surface* surface = LoadSvg(path, width, height, why);
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (surface && !texture) why = SDL_GetError();
  // The texture has its own copy of the pixels, so the surface can go; freeing null does nothing.
  SDL_FreeSurface(surface);
  if (!texture) {
    std::cerr << "warning: art '" << name << "' could not be loaded from " << path << " (" << why
              << "); drawing a placeholder\n";
    broken_.insert(name);
    return Placeholder();
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

// Made on first use and then kept. If it cannot be made the result is null, and the next call
// tries again.
SDL_Texture* ArtCache::Placeholder() {
  if (placeholder_) return placeholder_;
  SDL_Surface* surface = CheckerSurface();
  placeholder_ = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  SDL_FreeSurface(surface);
  if (placeholder_) SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
  return placeholder_;
}

}  // namespace engine::sdl
