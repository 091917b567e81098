#pragma once

#include <set>
#include <string>

#include "engine/prefs/FileSystem.h"

namespace engine {

/// The system's files through the C library; locks are flock on POSIX systems and _locking
/// on Windows, tried every few milliseconds for at most kLockWaitSeconds. A lock file whose
/// wait ran out is said once on stderr, and only tried from then on until it is had again, so
/// that a frame never waits for it twice.
class SystemFileSystem : public FileSystem {
 public:
  std::error_code Read(const std::filesystem::path& file, std::string& content) override;
  std::error_code CreateFolder(const std::filesystem::path& folder) override;
  std::error_code Lock(const std::filesystem::path& lockFile, File& lock) override;
  void Unlock(File lock) override;
  std::error_code Open(const std::filesystem::path& file, File& out) override;
  std::error_code Write(File file, std::string_view data) override;
  std::error_code Flush(File file) override;
  std::error_code Sync(File file) override;
  std::error_code Close(File file) override;
  std::error_code Rename(const std::filesystem::path& from,
                         const std::filesystem::path& to) override;
  void Remove(const std::filesystem::path& file) override;

 private:
  /// The lock files whose last wait ran out.
  std::set<std::string> givenUp_;
};

}  // namespace engine
