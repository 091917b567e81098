#pragma once

#include <filesystem>

namespace engine::sdl {

/// The folder of the running program's file, links followed, or "" when the system does not
/// tell.
std::filesystem::path ProgramFolder();

}  // namespace engine::sdl
