#pragma once

#include <filesystem>

namespace engine::sdl {

/// The user's data folder for the game (created when missing), or "" when the system has none.
std::filesystem::path UserDataFolder(const char* organisation, const char* application);

}  // namespace engine::sdl
