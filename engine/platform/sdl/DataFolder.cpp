/*
 * Copies the path that SDL allocates into a filesystem path and frees SDL's string before
 * returning.
 */
#include "engine/platform/sdl/DataFolder.h"

#include <SDL.h>

namespace engine::sdl {

std::filesystem::path UserDataFolder(const char* organisation, const char* application) {
  char* path = SDL_GetPrefPath(organisation, application);
  if (!path) return {};
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

}  // namespace engine::sdl
