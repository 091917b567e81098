#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

/// The file operations under the record files, one call for each step of a safe write, so
/// that every step's failure can be told apart (and, in tests, brought about on purpose).
/// Each call returns the system's reason for a refusal, or no error.
class FileSystem {
 public:
  /// A file open for writing, or a lock file held.
  using File = std::FILE*;

  virtual ~FileSystem() = default;

  /// The longest a lock is waited for: another copy of the program stopped while it held the
  /// lock (a debugger, SIGSTOP) must not hold this one up for longer.
  static constexpr double kLockWaitSeconds = 3.0;

  /// The system's own files.
  static FileSystem& System();
  /// The error of a lock that another process held all through the wait.
  static std::error_code LockHeld();

  /// Stored files read at most: the largest, a best run, takes a few hundred KB.
  static constexpr std::size_t kMostStoredFileBytes = 16 << 20;

  /// Reads a whole file; no_such_file_or_directory when there is none, file_too_large for one
  /// of more than kMostStoredFileBytes (read no further).
  virtual std::error_code Read(const std::filesystem::path& file, std::string& content) = 0;
  /// Creates a folder and the folders above it; nothing to do when it exists.
  virtual std::error_code CreateFolder(const std::filesystem::path& folder) = 0;
  /// Takes the advisory lock of a lock file (made when missing), waiting while another
  /// process holds it, but at most kLockWaitSeconds: then LockHeld() is returned, and later
  /// calls for that lock file only try, without waiting, until one has the lock again. Where
  /// the file system has no locks, the file is held unlocked.
  virtual std::error_code Lock(const std::filesystem::path& lockFile, File& lock) = 0;
  /// Releases a lock taken by Lock.
  virtual void Unlock(File lock) = 0;
  /// Creates or empties a file for writing.
  virtual std::error_code Open(const std::filesystem::path& file, File& out) = 0;
  virtual std::error_code Write(File file, std::string_view data) = 0;
  /// Hands what the C library buffered to the system.
  virtual std::error_code Flush(File file) = 0;
  /// Waits until the system has put the file's content on the disk.
  virtual std::error_code Sync(File file) = 0;
  /// Closes the file; the file is closed even when an error is returned.
  virtual std::error_code Close(File file) = 0;
  /// Renames a file, replacing one of the new name.
  virtual std::error_code Rename(const std::filesystem::path& from,
                                 const std::filesystem::path& to) = 0;
  /// Removes a file if it is there.
  virtual void Remove(const std::filesystem::path& file) = 0;
};

}  // namespace engine
