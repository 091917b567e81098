#include "engine/prefs/SystemFileSystem.h"

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#include <sys/locking.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

#include "engine/core/BoundedFile.h"

namespace engine {

namespace {

std::error_code LastError() {
  return {errno, std::generic_category()};
}

// Locks that the file system does not offer (some network file systems): writes go on
// unlocked rather than never.
bool LocksUnsupported(int error) {
  return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
}

#ifdef _WIN32
int LockWhole(std::FILE* file) {
  // _LK_LOCK tries for ten seconds; keep waiting like flock does.
  while (_locking(_fileno(file), _LK_LOCK, 1) != 0) {
    if (errno != EDEADLOCK) return -1;
  }
  return 0;
}
int SyncDescriptor(std::FILE* file) {
  return _commit(_fileno(file));
}
#else
int LockWhole(std::FILE* file) {
  while (flock(fileno(file), LOCK_EX) != 0) {
    if (errno != EINTR) return -1;
  }
  return 0;
}
int SyncDescriptor(std::FILE* file) {
  return fsync(fileno(file));
}
#endif

}  // namespace

FileSystem& FileSystem::System() {
  static SystemFileSystem system;
  return system;
}

std::error_code SystemFileSystem::Read(const std::filesystem::path& file, std::string& content) {
  return ReadBoundedFile(file, kMostStoredFileBytes, content);
}

std::error_code SystemFileSystem::CreateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return error;
}

std::error_code SystemFileSystem::Lock(const std::filesystem::path& lockFile, File& lock) {
  lock = std::fopen(lockFile.string().c_str(), "ab");
  if (!lock) return LastError();
  if (LockWhole(lock) != 0 && !LocksUnsupported(errno)) {
    const std::error_code error = LastError();
    std::fclose(lock);
    lock = nullptr;
    return error;
  }
  return {};
}

// Closing the lock file releases the lock.
void SystemFileSystem::Unlock(File lock) {
  std::fclose(lock);
}

std::error_code SystemFileSystem::Open(const std::filesystem::path& file, File& out) {
  out = std::fopen(file.string().c_str(), "wb");
  return out ? std::error_code() : LastError();
}

std::error_code SystemFileSystem::Write(File file, std::string_view data) {
  return std::fwrite(data.data(), 1, data.size(), file) == data.size() ? std::error_code()
                                                                       : LastError();
}

std::error_code SystemFileSystem::Flush(File file) {
  return std::fflush(file) == 0 ? std::error_code() : LastError();
}

std::error_code SystemFileSystem::Sync(File file) {
  return SyncDescriptor(file) == 0 ? std::error_code() : LastError();
}

std::error_code SystemFileSystem::Close(File file) {
  return std::fclose(file) == 0 ? std::error_code() : LastError();
}

std::error_code SystemFileSystem::Rename(const std::filesystem::path& from,
                                         const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return error;
}

void SystemFileSystem::Remove(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::remove(file, error);
}

}  // namespace engine
