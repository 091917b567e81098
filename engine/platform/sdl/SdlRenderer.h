#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/RenderList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine::sdl {

class ArtCache;
class TextCache;
struct RectCopy;

/// Draws render lists on an SDL renderer whose logical size is the 1280 x 720 screen: quads of
/// art, particles and texts (SDL2_ttf) as rectangle copies, repeating textures split at their
/// seams, other meshes with SDL_RenderGeometry, with the art and text textures cached. A frame
/// of a new scene starts the art cache's new scene.
class SdlRenderer {
 public:
  struct Options {
    /// The asset folder: art is read from its art/ folder.
    std::filesystem::path assetDir;
    /// A TrueType font; when empty or not a font, GAME_FONT and then the default fonts.
    std::filesystem::path fontPath;
    /// The fonts to fall back on, tried in turn; when empty, DejaVu Sans Bold where the usual
    /// systems keep it.
    std::vector<std::filesystem::path> defaultFonts = {};
  };

  /// Draws on `renderer`, which it does not own and which must outlive it.
  SdlRenderer(SDL_Renderer* renderer, const Options& options);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  /// Draws a frame into the renderer's target (black outside the logical screen); the caller
  /// presents it.
  void Draw(const RenderList& frame);

 private:
  void ClearScreen(Color color);
  void DrawItem(const engine::DrawItem& item);
  void DrawMesh(const engine::DrawItem& item);
  void DrawText(const engine::DrawItem& item);
  void Submit(SDL_Texture* texture);
  float OutputScale() const;

  SDL_Renderer* renderer_;
  std::unique_ptr<ArtCache> art_;
  std::unique_ptr<TextCache> texts_;
  bool software_;
  unsigned scene_ = 0;
  // Scratch space for the copies or the geometry of one item.
  std::vector<RectCopy> copies_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine::sdl
