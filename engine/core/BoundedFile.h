// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

/// Reads a whole file of at most `mostBytes` into `content`. A longer one gives
/// file_too_large, found by reading one byte past the bound, no more: a device or a pipe without
/// end (/dev/zero) costs no more memory than the bound. No such file gives
/// no_such_file_or_directory.
std::error_code ReadBoundedFile(const std::filesystem::path& file, std::size_t mostBytes,
                                std::string& content);

}  // namespace engine
