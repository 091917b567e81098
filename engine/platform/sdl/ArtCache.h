#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <SDL.h>
#include <glm/vec2.hpp>

namespace engine::sdl {

/// The art's textures: SVG files rasterised once a scene, at the size they are first drawn.
/// Art drawn a good deal larger later in the scene is rasterised again with room to grow, so
/// that a zooming camera rasterises seldom; art drawn smaller is scaled down. Art that is
/// missing, broken or cut short (not ending with its closing </svg> tag) is reported once and
/// drawn as a magenta and black checker.
class ArtCache {
 public:
  /// Art comes from `folder`/<name>.svg; textures are made for `renderer`.
  ArtCache(SDL_Renderer* renderer, std::filesystem::path folder);
  ~ArtCache();
  ArtCache(const ArtCache&) = delete;
  ArtCache& operator=(const ArtCache&) = delete;

  /// A texture, and whether every pixel of it is opaque (so that it may be drawn unblended).
  struct Art {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
  };

  /// The texture of an art asset shown at `drawnSize` output pixels (the whole texture), or
  /// the placeholder.
  Art Get(const std::string& name, glm::vec2 drawnSize);
  /// Starts a new scene: the textures the ended scene did not draw are freed, and those it
  /// drew serve the new one when they are large enough and at most twice the size it draws.
  void BeginScene();

  /// Side in pixels of the texture rasterised for a drawn side (its longer side): the drawn
  /// side rounded up, between 16 and 2048.
  static int RasterSide(float drawnSide);

 private:
  struct Entry {
    Art art;
    int side = 0;
    bool drawnInScene = true;
  };

  bool Fits(const Entry& entry, float drawnSide) const;
  Entry Rasterise(const std::string& name, int side, bool wide);
  void Free(const Entry& entry);
  SDL_Texture* Placeholder();

  SDL_Renderer* renderer_;
  std::filesystem::path folder_;
  std::map<std::string, Entry> textures_;
  std::set<std::string> broken_;
  SDL_Texture* placeholder_ = nullptr;
};

}  // namespace engine::sdl
