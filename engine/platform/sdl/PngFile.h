// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine::sdl {

/// Saves an image as a PNG file, whole or not at all: it is written to a temporary file beside
/// the target, every write and the close checked, and renamed into place; on a failure the
/// temporary file is removed, a file already at the target stays as it was, and `error` says
/// why. A target that is there but is no regular file (a device, a pipe) is written directly.
bool SavePngFile(SDL_Surface* image, const std::filesystem::path& path, std::string& error);

}  // namespace engine::sdl
