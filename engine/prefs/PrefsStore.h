#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace engine {

/// A write of the settings file that the system refused.
class PrefsWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Integers kept between runs of the program, in a small text file of "key=value" lines.
/// Every write goes through at once (temporary file, sync, rename over the old one). A damaged
/// file is reported and set aside, never deleted, and the program starts with defaults.
class PrefsStore {
 public:
  /// Reads the file if there is one.
  explicit PrefsStore(std::filesystem::path file);

  /// The stored value, or fallback for a key never written.
  int GetInt(const std::string& key, int fallback = 0) const;
  /// Stores a value and writes the file; throws PrefsWriteError when the write is refused.
  /// The value is kept in memory either way and written again at the next write or Flush.
  void SetInt(const std::string& key, int value);
  /// Writes the file if an earlier write failed; reports a failure instead of throwing.
  void Flush();
  /// True while the file lags behind the values in memory.
  bool writeOwed() const { return writeOwed_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  void Write();

  std::filesystem::path file_;
  std::map<std::string, int> values_;
  bool writeOwed_ = false;
};

/// The settings store as scripts use it.
class PlayerPrefs {
 public:
  /// The stored integer, or 0 for a key never written.
  static int GetInt(const std::string& key);
  /// The stored integer, or fallback for a key never written.
  static int GetInt(const std::string& key, int fallback);
  /// Stores an integer; a refused write throws PrefsWriteError.
  static void TrySetInt(const std::string& key, int value);
};

}  // namespace engine
