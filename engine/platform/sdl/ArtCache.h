#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include <SDL.h>
#include <glm/vec2.hpp>

namespace engine::sdl {

/// The art's textures: SVG files rasterised at about the size they are drawn, in steps of
/// powers of two so that a zooming camera does not rasterise every frame. Art that is missing,
/// broken or cut short (not ending with its closing </svg> tag) is reported once and drawn as a
/// magenta and black checker.
class ArtCache {
 public:
  /// Art comes from `folder`/<name>.svg; textures are made for `renderer`.
  ArtCache(SDL_Renderer* renderer, std::filesystem::path folder);
  ~ArtCache();
  ArtCache(const ArtCache&) = delete;
  ArtCache& operator=(const ArtCache&) = delete;

  /// The texture of an art asset shown at `drawnSize` output pixels (the whole texture), or
  /// the placeholder.
  SDL_Texture* Get(const std::string& name, glm::vec2 drawnSize);

  /// Side in pixels of the rasterised texture for a drawn side: the next power of two,
  /// between 16 and 2048.
  static int SizeStep(float drawnSide);

 private:
  // One side is 0: the rasteriser keeps the drawing's proportions.
  using Key = std::tuple<std::string, int, int>;

  SDL_Texture* Rasterise(const std::string& name, int width, int height);
  SDL_Texture* Placeholder();

  SDL_Renderer* renderer_;
  std::filesystem::path folder_;
  std::map<Key, SDL_Texture*> textures_;
  std::set<std::string> broken_;
  SDL_Texture* placeholder_ = nullptr;
};

}  // namespace engine::sdl
