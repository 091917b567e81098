/*
 * Carries out the single steps of reading and writing stored files through the C library and
 * std::filesystem, with failures handed back as error codes except in Remove. Open, Write, Flush,
 * Sync and Close work on one stream in that order, and each result counts, since buffered data can
 * be refused late. Lock waits on a separate lock file through LockWithin and TryLock, and givenUp_
 * carries a wait that ran out over to the next call.
 */
#include "engine/prefs/SystemFileSystem.h"

#include <cerrno>
#include <chrono>
#include <iostream>
#include <thread>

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
  // Reads errno, so it has to run before another library call can change it.
  return {errno, std::generic_category()};
}

// Locks that the file system does not offer (some network file systems): writes go on
// unlocked rather than never.
bool LocksUnsupported(int error) {
  return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
}

// HeldElsewhere is worth another try; Failed is not, and leaves its cause in errno.
enum class Locking { Had, HeldElsewhere, Failed };

#ifdef _WIN32
Locking TryLock(std::FILE* file) {
  if (_locking(_fileno(file), _LK_NBLCK, 1) == 0) return Locking::Had;
  return errno == EACCES || errno == EDEADLOCK ? Locking::HeldElsewhere : Locking::Failed;
}
int SyncDescriptor(std::FILE* file) {
  return _commit(_fileno(file));
}
#else
Locking TryLock(std::FILE* file) {
  while (flock(fileno(file), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return Locking::HeldElsewhere;
    // A signal that interrupts the call (EINTR) says nothing about the lock, so the loop tries
    // again at once.
    if (errno != EINTR) return Locking::Failed;
  }
  return Locking::Had;
}
int SyncDescriptor(std::FILE* file) {
  return fsync(fileno(file));
}
#endif

// Another copy's write holds the lock for a few milliseconds.
constexpr auto kRetryPeriod = std::chrono::milliseconds(5);

// Tries for the lock until it is had or `seconds` have passed; once only for 0.
Locking LockWithin(std::FILE* file, double seconds) {
  // The steady clock keeps the wait the same length when the system time is changed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    const Locking result = TryLock(file);
    // Failed returns before the clock is read, so errno is still as TryLock left it when Lock
    // looks at it.
    if (result != Locking::HeldElsewhere || std::chrono::steady_clock::now() >= deadline) {
      return result;
    }
    std::this_thread::sleep_for(kRetryPeriod);
  }
}

void SayHeld(const std::filesystem::path& lockFile) {
  std::cerr << "warning: another process has held the lock " << lockFile << " for "
            << FileSystem::kLockWaitSeconds
            << " s (a copy of the program stopped while saving?); the files beside it are kept "
               "in memory and saved once it lets go\n";
}

class LockHeldCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "lock"; }
  std::string message(int) const override { return "another process holds the lock of the folder"; }
};

}  // namespace

std::error_code FileSystem::LockHeld() {
  // An error_code keeps a pointer to its category and compares by its address, so there is one
  // static instance. The value is 1 because 0 would read as success.
  static const LockHeldCategory category;
  return {1, category};
}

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

// The error is taken before the file is closed, which may set errno again.
std::error_code SystemFileSystem::Lock(const std::filesystem::path& lockFile, File& lock) {
  // Append mode creates a missing lock file and leaves an existing one's content alone.
  lock = std::fopen(lockFile.string().c_str(), "ab");
  if (!lock) return LastError();
  const std::string key = lockFile.string();
  const Locking result = LockWithin(lock, givenUp_.contains(key) ? 0.0 : kLockWaitSeconds);
  if (result == Locking::Had || (result == Locking::Failed && LocksUnsupported(errno))) {
    givenUp_.erase(key);
    return {};
  }
  const std::error_code error = result == Locking::HeldElsewhere ? LockHeld() : LastError();
  // The insert succeeds only for a key not yet in the set, so repeated failures stay quiet until a
  // successful Lock erases the key.
  if (result == Locking::HeldElsewhere && givenUp_.insert(key).second) SayHeld(lockFile);
  std::fclose(lock);
  lock = nullptr;
  return error;
}

// Closing the lock file releases the lock.
void SystemFileSystem::Unlock(File lock) {
  std::fclose(lock);
}

std::error_code SystemFileSystem::Open(const std::filesystem::path& file, File& out) {
  // Empties an existing file as soon as it is opened.
  out = std::fopen(file.string().c_str(), "wb");
  return out ? std::error_code() : LastError();
}

std::error_code SystemFileSystem::Write(File file, std::string_view data) {
  // Success may only mean that the data reached the stream's buffer; a full disk can first show in
  // Flush or Close.
  return std::fwrite(data.data(), 1, data.size(), file) == data.size() ? std::error_code()
                                                                       : LastError();
}

std::error_code SystemFileSystem::Flush(File file) {
  // Needed before Sync, which works on the descriptor and does not see what the stream still
  // buffers.
  return std::fflush(file) == 0 ? std::error_code() : LastError();
}

std::error_code SystemFileSystem::Sync(File file) {
  return SyncDescriptor(file) == 0 ? std::error_code() : LastError();
}

std::error_code SystemFileSystem::Close(File file) {
  // The stream is gone even when this fails, so it must not be used or closed again.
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
  // The error is dropped: a file that is missing or cannot be removed goes unnoticed by the
  // caller.
  std::filesystem::remove(file, error);
}

}  // namespace engine
