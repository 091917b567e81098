// Renders one of the game's SVG art files as a square PNG icon: the art fitted into the square,
// centred, on a transparent ground. The build makes the desktop icons with it.
//
//   render_icon ART.svg SIZE OUT.png
#include <charconv>
#include <iostream>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

namespace {

constexpr int kSmallest = 16;
constexpr int kLargest = 1024;

int Fail(const std::string& message) {
  std::cerr << "render_icon: " << message << "\n";
  return 1;
}

bool ParseSize(const std::string& text, int& size) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  return error == std::errc() && end == text.data() + text.size() && size >= kSmallest &&
         size <= kLargest;
}

// The art scaled to fit the square, keeping its proportions, centred on a clear square.
SDL_Surface* FitInSquare(SDL_Surface* art, int size) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return nullptr;
  SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, 0, 0, 0, 0));
  SDL_SetSurfaceBlendMode(art, SDL_BLENDMODE_NONE);
  SDL_Rect place{(size - art->w) / 2, (size - art->h) / 2, art->w, art->h};
  SDL_BlitSurface(art, nullptr, icon, &place);
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 0;
  if (argc != 4 || !ParseSize(argv[2], size)) {
    return Fail("usage: render_icon ART.svg SIZE OUT.png (SIZE from 16 to 1024)");
  }
  SDL_RWops* file = SDL_RWFromFile(argv[1], "rb");
  if (!file) return Fail(std::string("cannot read ") + argv[1] + ": " + SDL_GetError());
  SDL_Surface* art = IMG_LoadSizedSVG_RW(file, size, size);
  SDL_RWclose(file);
  if (!art) return Fail(std::string("cannot draw ") + argv[1] + ": " + IMG_GetError());
  SDL_Surface* icon = FitInSquare(art, size);
  SDL_FreeSurface(art);
  const bool saved = icon && IMG_SavePNG(icon, argv[3]) == 0;
  SDL_FreeSurface(icon);
  if (!saved) return Fail(std::string("cannot write ") + argv[3] + ": " + SDL_GetError());
  return 0;
}
