/*
 * Draws frames with SDL's software renderer into a surface in memory, which Draw fills and SavePng
 * and PixelAt then read back.
 */
#include "engine/platform/sdl/OffscreenRenderer.h"

#include <iostream>
#include <stdexcept>
#include <string>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/sdl/PngFile.h"

namespace engine::sdl {

OffscreenRenderer::OffscreenRenderer(const SdlRenderer::Options& options) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, Screen::width, Screen::height, 32,
                                            SDL_PIXELFORMAT_ARGB8888);
  renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  if (!renderer_) {
    // A constructor that throws gets no destructor call, so the surface is freed here; SDL ignores
    // a null one.
    SDL_FreeSurface(surface_);
    throw std::runtime_error(std::string("cannot draw off screen: ") + SDL_GetError());
  }
  drawer_ = std::make_unique<SdlRenderer>(renderer_, options);
}

OffscreenRenderer::~OffscreenRenderer() {
  // Reverse order of creation: the drawer uses the renderer, which draws into the surface.
  drawer_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Draw(const RenderList& frame) {
  drawer_->Draw(frame);
  // SDL may queue draw commands; flushing runs them, so the surface holds this frame before its
  // pixels are read.
  SDL_RenderFlush(renderer_);
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& path) const {
  std::string error;
  if (SavePngFile(surface_, path, error)) return true;
  std::cerr << "error: cannot write the screenshot " << path << " (" << error << ")\n";
  return false;
}

OffscreenRenderer::Pixel OffscreenRenderer::PixelAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= surface_->w || row >= surface_->h) return {};
  // The pitch counts bytes, so rows are stepped in bytes and columns in 4-byte pixels: column 3
  // starts 12 bytes in.
  const auto* line = static_cast<const std::uint8_t*>(surface_->pixels) + row * surface_->pitch;
  const Uint32 value = reinterpret_cast<const Uint32*>(line)[column];
  Pixel pixel;
  SDL_GetRGBA(value, surface_->format, &pixel.r, &pixel.g, &pixel.b, &pixel.a);
  return pixel;
}

}  // namespace engine::sdl
