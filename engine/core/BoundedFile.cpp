// SPDX-License-Identifier: MIT
#include "engine/core/BoundedFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace engine {

namespace {

constexpr std::size_t kChunkBytes = 64 << 10;

std::error_code LastError() {
  return {errno, std::generic_category()};
}

// Reads into `content` until the end of the file or until it holds `most` bytes.
std::error_code ReadUpTo(std::FILE* in, std::size_t most, std::string& content) {
  char chunk[kChunkBytes];
  while (content.size() < most) {
    const std::size_t got = std::fread(chunk, 1, std::min(sizeof chunk, most - content.size()), in);
    if (got == 0) return std::ferror(in) ? LastError() : std::error_code();
    content.append(chunk, got);
  }
  return {};
}

}  // namespace

std::error_code ReadBoundedFile(const std::filesystem::path& file, std::size_t mostBytes,
                                std::string& content) {
  content.clear();
  std::FILE* in = std::fopen(file.string().c_str(), "rb");
  if (!in) return LastError();
  // A regular file tells its size, which spares the string's growing past the bound.
  std::error_code sized;
  const auto size = std::filesystem::file_size(file, sized);
  if (!sized) content.reserve(std::min<std::uintmax_t>(size, mostBytes + 1));
  std::error_code error = ReadUpTo(in, mostBytes + 1, content);
  std::fclose(in);
  if (!error && content.size() > mostBytes) error = std::make_error_code(std::errc::file_too_large);
  if (error) content = std::string();
  return error;
}

}  // namespace engine
