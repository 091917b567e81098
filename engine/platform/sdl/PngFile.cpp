// SPDX-License-Identifier: MIT
#include "engine/platform/sdl/PngFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl {

namespace {

// A temporary file could not be renamed over a device or a pipe, and must not replace one.
bool WrittenInPlace(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

// SDL_image does not tell a failed write of its encoder, so the file's own error state, its
// flush and its close are checked. Closes the file.
bool WritePng(SDL_Surface* image, std::FILE* file, std::string& error) {
  SDL_RWops* out = SDL_RWFromFP(file, SDL_FALSE);
  bool written = out && IMG_SavePNG_RW(image, out, 1) == 0;
  if (!written) error = IMG_GetError();
  if (written && (std::fflush(file) != 0 || std::ferror(file))) {
    error = std::strerror(errno);
    written = false;
  }
  if (std::fclose(file) != 0 && written) {
    error = std::strerror(errno);
    written = false;
  }
  return written;
}

bool PutInPlace(const std::filesystem::path& temporary, const std::filesystem::path& path,
                std::string& error) {
  std::error_code renamed;
  std::filesystem::rename(temporary, path, renamed);
  if (renamed) error = renamed.message();
  return !renamed;
}

}  // namespace

bool SavePngFile(SDL_Surface* image, const std::filesystem::path& path, std::string& error) {
  const bool inPlace = WrittenInPlace(path);
  const std::filesystem::path target =
      inPlace ? path : std::filesystem::path(path.string() + ".tmp");
  std::FILE* file = std::fopen(target.string().c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  const bool saved = WritePng(image, file, error) && (inPlace || PutInPlace(target, path, error));
  if (!saved && !inPlace) {
    std::error_code ignored;
    std::filesystem::remove(target, ignored);
  }
  return saved;
}

}  // namespace engine::sdl
