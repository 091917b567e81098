// The least an SDL2 game does before its first frame: video, audio and game controllers, a
// window, a renderer, the mixer and one present. The start-up benchmark (bench/startup.sh)
// measures the game against it.
#include <cstdio>

#include <SDL.h>
#include <SDL_mixer.h>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

int Fail(const char* what) {
  std::fprintf(stderr, "bare-window: %s: %s\n", what, SDL_GetError());
  return 1;
}

}  // namespace

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER) != 0) {
    return Fail("cannot start SDL");
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth, kHeight, SDL_WINDOW_RESIZABLE);
  if (!window) return Fail("cannot open a window");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) return Fail("cannot make a renderer");
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return Fail("cannot open the mixer");
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  Mix_CloseAudio();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
