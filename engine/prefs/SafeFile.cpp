#include "engine/prefs/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#ifdef _WIN32
#include <io.h>
#define fsync _commit
#else
#include <unistd.h>
#endif

namespace engine {

void WriteFileSafely(const std::filesystem::path& file, const std::string& content) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  auto refuse = [&](const char* step) {
    throw FileWriteError("cannot write " + file.string() + " (" + step + ": " +
                         std::strerror(errno) + ")");
  };
  std::FILE* out = std::fopen(temporary.string().c_str(), "wb");
  if (!out) refuse("open");
  const bool written = std::fwrite(content.data(), 1, content.size(), out) == content.size() &&
                       std::fflush(out) == 0 && fsync(fileno(out)) == 0;
  const int savedErrno = errno;
  std::fclose(out);
  if (!written) {
    std::filesystem::remove(temporary, error);
    errno = savedErrno;
    refuse("write");
  }
  if (std::rename(temporary.string().c_str(), file.string().c_str()) != 0) refuse("rename");
}

void SetAsideDamagedFile(const std::filesystem::path& file, const std::string& what,
                         const std::string& reason, const std::string& instead) {
  std::filesystem::path aside = file;
  aside += ".damaged";
  for (int n = 2; std::filesystem::exists(aside); ++n) {
    aside = file;
    aside += ".damaged-" + std::to_string(n);
  }
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  std::cerr << "warning: " << what << " " << file << " is damaged (" << reason << "); ";
  if (error) {
    std::cerr << "it could not be set aside (" << error.message() << ")";
  } else {
    std::cerr << "set aside as " << aside;
  }
  std::cerr << "; " << instead << "\n";
}

}  // namespace engine
