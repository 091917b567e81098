/*
 * Replaces files whole and reads record files line by line. A write goes to a temporary file that
 * is renamed over the target only once it is synced, and a failed step ends in a FileWriteError. A
 * read hands each record to the caller's check; the first line refused, or a failed read, sends
 * the file through the set-aside step, so later lines are never looked at.
 */
#include "engine/prefs/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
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
  // The error is not looked at here: without the folder the open below fails, and that step is the
  // one reported.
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
  // Closing and removing may change errno, so the reason of the failed write is kept for the
  // message refuse builds.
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
  // Looks for the first free name, so that earlier damaged copies are kept: with file.damaged and
  // file.damaged-2 present, n reaches 3.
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

bool ReadRecordFile(const std::filesystem::path& file, const RecordFileKind& kind,
                    const std::function<bool(std::string_view line)>& take) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return true;
  auto damaged = [&](const std::string& reason) {
    SetAsideDamagedFile(file, kind.what, reason, kind.instead);
    return false;
  };
  std::ifstream in(file);
  if (!in) return damaged("it cannot be read");
  std::string line;
  // Blank lines and comments are counted too, so the number reported is the line's place in the
  // file.
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (!take(line)) {
      return damaged("line " + std::to_string(number) + " is not " + kind.lineShape);
    }
  }
  if (in.bad()) return damaged("reading it failed");
  return true;
}

bool IsPlainWord(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

}  // namespace engine
