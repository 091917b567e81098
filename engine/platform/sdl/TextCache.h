#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <glm/vec2.hpp>

namespace engine::sdl {

/// Texts rendered by SDL2_ttf into textures, white with a black outline so that vertex colours
/// tint them. A text is rendered again only when its string, size or outline changes; textures
/// not drawn for a few seconds are freed, and sooner, least recently drawn first, when those not
/// drawn in the last frame hold more than a few megabytes (a score that changes every frame
/// leaves a texture a frame behind it). With no usable font, that is reported once and texts
/// are not drawn.
class TextCache {
 public:
  /// How lines of a text of several lines line up.
  enum class Align { Left, Center, Right };
  /// A text's texture and the size in logical pixels at which it is drawn.
  struct Text {
    SDL_Texture* texture = nullptr;
    glm::vec2 size{0.0f};
  };

  /// `fontPath` is the font to use; when it is empty or not a font, GAME_FONT and then the
  /// default fonts are tried in turn (when `defaultFonts` is empty, DejaVu Sans Bold where the
  /// usual systems keep it).
  TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontPath,
            const std::vector<std::filesystem::path>& defaultFonts);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The texture of a text with the given line height in logical pixels, rendered for
  /// `outputScale` output pixels per logical pixel; `outline` is a share of the line height.
  /// The texture is null when there is no font or nothing to draw.
  Text Get(const std::string& text, float lineHeight, float outline, Align align,
           float outputScale);
  /// Frees the textures that have not been asked for in a while; call once a frame.
  void EndFrame();
  /// Bytes of pixels the cached textures hold.
  size_t bytes() const { return bytes_; }

 private:
  using Key = std::tuple<std::string, int, int, Align>;
  struct Entry {
    SDL_Texture* texture = nullptr;
    glm::vec2 pixels{0.0f};
    float fontHeight = 1.0f;
    int lastUsed = 0;
  };

  static size_t BytesOf(const Entry& entry);
  void FreeUnusedOverBudget();
  TTF_Font* Font(int pointSize);
  Entry Render(const std::string& text, int pointSize, int outline, Align align);
  SDL_Surface* RenderSurface(TTF_Font* font, const std::string& text, int outline);

  SDL_Renderer* renderer_;
  std::filesystem::path fontPath_;
  bool ready_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<Key, Entry> entries_;
  size_t bytes_ = 0;
  int frame_ = 0;
};

}  // namespace engine::sdl
