#include "engine/platform/sdl/ArtCache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string_view>

#include <SDL_image.h>

#include "engine/core/BoundedFile.h"

namespace engine::sdl {

namespace {

constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 2048;
// Art drawn up to this much larger than it was rasterised is scaled up; beyond, it is
// rasterised again, that much larger again than drawn, so that a camera zooming in slowly
// rasterises it seldom.
constexpr float kGrowthAllowed = 1.15f;
constexpr float kGrowthRoom = 1.25f;
// A texture kept from the scene before serves the new scene only if at most this much larger
// than the new scene draws it: beyond, scaling it down would lose detail.
constexpr float kLargestCarriedShare = 2.0f;
constexpr int kPlaceholderSize = 64;
// Art files read at most: the largest, a page of the how-to, takes 140 KB.
constexpr std::size_t kMostArtBytes = 4 << 20;
constexpr int kPlaceholderCell = 8;

// Whether SVG text runs to its closing tag. A file cut short can still parse, into part of its
// picture or into none of it, so only a whole file is drawn.
bool IsWhole(std::string_view text) {
  const size_t last = text.find_last_not_of(" \t\r\n");
  return last != std::string_view::npos && text.substr(0, last + 1).ends_with("</svg>");
}

// The art as a surface, or null with the reason in `why`.
SDL_Surface* LoadSvg(const std::filesystem::path& path, int width, int height, std::string& why) {
  std::string text;
  if (const auto error = ReadBoundedFile(path, kMostArtBytes, text)) {
    why = error == std::errc::file_too_large
              ? "larger than " + std::to_string(kMostArtBytes >> 20) + " MiB"
              : "cannot be read";
    return nullptr;
  }
  if (!IsWhole(text)) {
    why = "not a whole SVG file: it does not end with </svg>";
    return nullptr;
  }
  SDL_RWops* memory = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* surface = memory ? IMG_LoadSizedSVG_RW(memory, width, height) : nullptr;
  if (memory) SDL_RWclose(memory);
  if (!surface) why = IMG_GetError();
  return surface;
}

// True when the drawing covers its whole surface: every pixel is opaque, leaving aside a last
// row or column that the rasteriser covers only in part because the drawing's size in pixels
// is not whole. That row or column is made opaque too.
bool MakeOpaqueIfCovered(SDL_Surface* surface) {
  if (surface->format->BytesPerPixel != 4 || !surface->format->Amask) return false;
  const Uint32 alpha = surface->format->Amask;
  auto row = [&](int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
  };
  for (int y = 0; y + 1 < surface->h; ++y) {
    const Uint32* pixels = row(y);
    for (int x = 0; x + 1 < surface->w; ++x) {
      if ((pixels[x] & alpha) != alpha) return false;
    }
  }
  for (int y = 0; y < surface->h; ++y) row(y)[surface->w - 1] |= alpha;
  Uint32* last = row(surface->h - 1);
  for (int x = 0; x < surface->w; ++x) last[x] |= alpha;
  return true;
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
  for (auto& [name, entry] : textures_) Free(entry);
  if (placeholder_) SDL_DestroyTexture(placeholder_);
}

int ArtCache::RasterSide(float drawnSide) {
  const float side = std::ceil(std::min(drawnSide, static_cast<float>(kLargestSide)));
  return std::clamp(static_cast<int>(side), kSmallestSide, kLargestSide);
}

ArtCache::Art ArtCache::Get(const std::string& name, glm::vec2 drawnSize) {
  if (broken_.contains(name)) return {Placeholder(), false};
  const float drawnSide = std::max(drawnSize.x, drawnSize.y);
  const bool wide = drawnSize.x >= drawnSize.y;
  auto found = textures_.find(name);
  if (found == textures_.end()) {
    found = textures_.emplace(name, Rasterise(name, RasterSide(drawnSide), wide)).first;
  } else if (!Fits(found->second, drawnSide)) {
    const bool growing = drawnSide > found->second.side;
    Free(found->second);
    found->second = Rasterise(name, RasterSide(drawnSide * (growing ? kGrowthRoom : 1.0f)), wide);
  }
  found->second.drawnInScene = true;
  return found->second.art;
}

void ArtCache::BeginScene() {
  std::erase_if(textures_, [&](auto& named) {
    if (!named.second.drawnInScene) Free(named.second);
    return !named.second.drawnInScene;
  });
  for (auto& [name, entry] : textures_) entry.drawnInScene = false;
}

bool ArtCache::Fits(const Entry& entry, float drawnSide) const {
  if (!entry.drawnInScene && entry.side > RasterSide(drawnSide) * kLargestCarriedShare) {
    return false;
  }
  return entry.side >= kLargestSide || drawnSide <= entry.side * kGrowthAllowed;
}

// One side is 0: the rasteriser keeps the drawing's proportions.
ArtCache::Entry ArtCache::Rasterise(const std::string& name, int side, bool wide) {
  const std::filesystem::path path = folder_ / (name + ".svg");
  std::string why;
  SDL_Surface* surface = LoadSvg(path, wide ? side : 0, wide ? 0 : side, why);
  const bool opaque = surface && MakeOpaqueIfCovered(surface);
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (surface && !texture) why = SDL_GetError();
  SDL_FreeSurface(surface);
  if (!texture) {
    std::cerr << "warning: art '" << name << "' could not be loaded from " << path << " (" << why
              << "); drawing a placeholder\n";
    broken_.insert(name);
    return {{Placeholder(), false}, side};
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Opaque art is the backdrop, stretched over the whole screen every frame: SDL's software
  // renderer stretches it to the nearest texel in a third of the time it blends four, about
  // 2 ms a frame, and the picture is the one its triangles drew.
  SDL_SetTextureScaleMode(texture, opaque ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return {{texture, opaque}, side};
}

void ArtCache::Free(const Entry& entry) {
  if (entry.art.texture != placeholder_) SDL_DestroyTexture(entry.art.texture);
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
