#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/prefs/FileSystem.h"
#include "engine/prefs/RecordFile.h"

namespace engine {

/// Integers kept between runs of the program, in a record file of "key=value" lines (see
/// RecordFile: damage detected, the previous generation kept, writes locked and merged).
/// A write that the system refuses never stops the caller: the value is kept in memory, the
/// refusal is reported once for each cause, and the file is written again at the next store
/// and at Flush. Other copies of the program may share the file: a write stores the keys this
/// one changed and keeps what the others stored under the rest.
class PrefsStore {
 public:
  /// Reads the file if there is one.
  explicit PrefsStore(std::filesystem::path file);
  /// The same over another file layer (a test's, that refuses chosen steps).
  PrefsStore(std::filesystem::path file, FileSystem& files);
  /// A file of another kind than the settings (the window's place), named so in reports.
  PrefsStore(std::filesystem::path file, RecordFileKind kind, FileSystem& files);

  /// Makes a key one that another copy of the program cannot lower or be lowered by: when the
  /// file's value changed since this store last read or wrote it, a write keeps the larger of
  /// the two (a best score raised meanwhile by another copy).
  void KeepLargest(const std::string& key);
  /// Calls `hook` with the key's value before every write of the file that stores a change
  /// of it (also a write owed from before), so that what goes with the value (the best
  /// score's run) is on the disk first. One hook a store; an empty one removes it.
  void BeforeWriting(const std::string& key, std::function<void(int value)> hook);
  /// The stored value, or fallback for a key never written.
  int GetInt(const std::string& key, int fallback = 0) const;
  /// True for a key that holds a value.
  bool HasKey(const std::string& key) const { return shown().contains(key); }
  /// Stores a value: kept in memory at once, then written. True when it reached the disk;
  /// a refused write or a key that could break the file's lines is reported, never thrown.
  bool SetInt(const std::string& key, int value);
  /// Stores several values with one write of the file; none when a key is not valid.
  bool SetInts(const std::map<std::string, int>& values);
  /// Writes the file if a write is owed; true when nothing is owed any more.
  bool Flush();
  /// From here until EndScratch, values are stored in a copy kept in memory only, which
  /// EndScratch throws away: the file, and the values it is written with, stay as they were.
  /// A replay watched in the game plays on such a copy.
  void BeginScratch() { scratch_ = values_; }
  void EndScratch() { scratch_.reset(); }
  /// True while the file lags behind the values in memory.
  bool writeOwed() const { return !changed_.empty(); }
  const std::filesystem::path& file() const { return records_.file(); }

 private:
  using Values = std::map<std::string, int>;
  bool Write();
  void CallHook() const;
  Values Merged(Values stored) const;
  const Values& shown() const { return scratch_ ? *scratch_ : values_; }

  RecordFile records_;
  Values values_;
  /// The values as the file held them when this store last read or wrote it.
  Values base_;
  /// Keys stored since the file was last read or written.
  std::set<std::string> changed_;
  std::set<std::string> keepLargest_;
  std::string hookKey_;
  std::function<void(int value)> hook_;
  /// The values read and stored between BeginScratch and EndScratch.
  std::optional<Values> scratch_;
};

/// The settings store as scripts use it.
class PlayerPrefs {
 public:
  /// The stored integer, or 0 for a key never written.
  static int GetInt(const std::string& key);
  /// The stored integer, or fallback for a key never written.
  static int GetInt(const std::string& key, int fallback);
  /// Stores an integer; true when it reached the disk. A refusal is reported, not thrown, and
  /// the value kept: the game goes on as if it had been stored.
  static bool TrySetInt(const std::string& key, int value);
};

}  // namespace engine
