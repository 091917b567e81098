// Starts every library that build.sh builds for the browser once and draws one frame with them:
// an SVG of the game's art and a line of text (Box2D is built by the game's own build). Each
// step prints a line starting with "probe:"; a failed step prints to stderr (a console warning)
// and the page title ends as "probe: ok" or "probe: failed".
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <cstdio>

namespace {

// The files that build.sh packs into the page's virtual file system.
constexpr const char* ArtPath = "/art/app_icon.svg";
constexpr const char* FontPath = "/fonts/DejaVuSans-Bold.ttf";
constexpr int Width = 480;
constexpr int Height = 270;

SDL_Renderer* Renderer = nullptr;
SDL_Texture* Art = nullptr;
SDL_Texture* Label = nullptr;

void SetTitle(const char* title) {
  EM_ASM({ document.title = UTF8ToString($0); }, title);
}

bool Fail(const char* step, const char* error) {
  std::fprintf(stderr, "probe: %s failed: %s\n", step, error);
  SetTitle("probe: failed");
  return false;
}

bool StartSdl() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return Fail("SDL_Init", SDL_GetError());
  SDL_Window* window =
      SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Width, Height, 0);
  if (!window) return Fail("SDL_CreateWindow", SDL_GetError());
  Renderer = SDL_CreateRenderer(window, -1, 0);
  if (!Renderer) return Fail("SDL_CreateRenderer", SDL_GetError());
  SDL_RendererInfo info;
  SDL_GetRendererInfo(Renderer, &info);
  std::printf("probe: SDL %d.%d.%d video (%s) and audio (%s) ok, renderer %s\n", SDL_MAJOR_VERSION,
              SDL_MINOR_VERSION, SDL_PATCHLEVEL, SDL_GetCurrentVideoDriver(),
              SDL_GetCurrentAudioDriver(), info.name);
  return true;
}

bool LoadArt() {
  SDL_Surface* surface = IMG_Load(ArtPath);
  if (!surface) return Fail("IMG_Load", IMG_GetError());
  std::printf("probe: SDL_image %d.%d.%d loaded %s, %dx%d\n", SDL_IMAGE_MAJOR_VERSION,
              SDL_IMAGE_MINOR_VERSION, SDL_IMAGE_PATCHLEVEL, ArtPath, surface->w, surface->h);
  Art = SDL_CreateTextureFromSurface(Renderer, surface);
  SDL_FreeSurface(surface);
  return Art || Fail("SDL_CreateTextureFromSurface", SDL_GetError());
}

bool MakeLabel() {
  if (TTF_Init() != 0) return Fail("TTF_Init", TTF_GetError());
  TTF_Font* font = TTF_OpenFont(FontPath, 28);
  if (!font) return Fail("TTF_OpenFont", TTF_GetError());
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, "Rocket Run", SDL_Color{255, 255, 255, 255});
  TTF_CloseFont(font);
  if (!surface) return Fail("TTF_RenderUTF8_Blended", TTF_GetError());
  std::printf("probe: SDL_ttf %d.%d.%d opened %s\n", SDL_TTF_MAJOR_VERSION, SDL_TTF_MINOR_VERSION,
              SDL_TTF_PATCHLEVEL, FontPath);
  Label = SDL_CreateTextureFromSurface(Renderer, surface);
  SDL_FreeSurface(surface);
  return Label || Fail("SDL_CreateTextureFromSurface", SDL_GetError());
}

bool OpenMixer() {
  if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0)
    return Fail("Mix_OpenAudio", Mix_GetError());
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  std::printf("probe: SDL_mixer %d.%d.%d opened audio, %d Hz, %d channels\n",
              SDL_MIXER_MAJOR_VERSION, SDL_MIXER_MINOR_VERSION, SDL_MIXER_PATCHLEVEL, frequency,
              channels);
  return true;
}

void DrawFrame() {
  SDL_SetRenderDrawColor(Renderer, 40, 60, 110, 255);
  SDL_RenderClear(Renderer);
  const SDL_Rect art{140, 40, 128, 128};
  SDL_RenderCopy(Renderer, Art, nullptr, &art);
  int w = 0;
  int h = 0;
  SDL_QueryTexture(Label, nullptr, nullptr, &w, &h);
  const SDL_Rect label{140, 190, w, h};
  SDL_RenderCopy(Renderer, Label, nullptr, &label);
  SDL_RenderPresent(Renderer);
}

// Draws in the browser's frame callback, once: what is on the canvas then stays there.
void OneFrame() {
  DrawFrame();
  emscripten_cancel_main_loop();
  std::printf("probe: drew a frame\n");
  SetTitle("probe: ok");
}

}  // namespace

int main() {
  if (StartSdl() && LoadArt() && MakeLabel() && OpenMixer()) {
    emscripten_set_main_loop(OneFrame, 0, false);
  }
  return 0;
}
