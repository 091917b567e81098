#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

/// A write of a file that the system refused.
class FileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Replaces a file's content all at once: writes a temporary file beside it, syncs it and
/// renames it over the old one, so a crash leaves the old file or the new one, never half of
/// either. Creates the folder when missing; throws FileWriteError naming the step that failed.
void WriteFileSafely(const std::filesystem::path& file, const std::string& content);

/// Renames a damaged file out of the way (file.damaged, file.damaged-2, ...), never deleting
/// it, and reports on stderr what the file was, why it is damaged and what happens instead.
void SetAsideDamagedFile(const std::filesystem::path& file, const std::string& what,
                         const std::string& reason, const std::string& instead);

}  // namespace engine
