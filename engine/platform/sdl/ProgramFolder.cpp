/*
 * Copies SDL's base path into a filesystem path, then frees SDL's own string.
 */
#include "engine/platform/sdl/ProgramFolder.h"

#include <SDL.h>

namespace engine::sdl {

std::filesystem::path ProgramFolder() {
  char* path = SDL_GetBasePath();
  if (!path) return {};
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

}  // namespace engine::sdl
