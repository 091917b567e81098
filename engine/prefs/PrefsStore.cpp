/*
 * Keeps named integers in memory and mirrors them to a record file shared with other copies of the
 * program. A store updates the values in memory and marks its keys as changed; the write then runs
 * the hook, merges with what the file holds at that moment and adopts the result. The marks are
 * cleared only by a successful write, so a refused one is tried again at the next store or flush.
 */
#include "engine/prefs/PrefsStore.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "engine/core/Engine.h"

namespace engine {

namespace {

std::optional<std::pair<std::string, int>> ParseSetting(std::string_view line) {
  return ParseKeyedNumber<int>(line, '=');
}

std::map<std::string, int> ParseSettings(const RecordFile::Lines& lines) {
  std::map<std::string, int> values;
  for (const std::string& line : lines) {
    // The result is used unchecked because the record file hands on only lines that passed the
    // constructor's check, which is this same parse. A key that appears twice keeps its last
    // value.
    auto [key, value] = *ParseSetting(line);
    values[key] = value;
  }
  return values;
}

RecordFile::Lines FormatSettings(const std::map<std::string, int>& values) {
  RecordFile::Lines lines;
  for (const auto& [key, value] : values) lines.push_back(key + "=" + std::to_string(value));
  return lines;
}

const RecordFileKind kSettingsFile{
    "settings file", "key=integer", "starting with default settings",
    "the values are kept and written again at the next change and at exit"};

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file)
    : PrefsStore(std::move(file), FileSystem::System()) {}

PrefsStore::PrefsStore(std::filesystem::path file, FileSystem& files)
    : PrefsStore(std::move(file), kSettingsFile, files) {}

// The order of the members in the class matters here: the file is read through records_, and base_
// copies the values just read.
PrefsStore::PrefsStore(std::filesystem::path file, RecordFileKind kind, FileSystem& files)
    : records_(
          std::move(file), std::move(kind),
          [](std::string_view line) { return ParseSetting(line).has_value(); }, files),
      values_(ParseSettings(records_.Read())),
      base_(values_) {}

void PrefsStore::KeepLargest(const std::string& key) {
  keepLargest_.insert(key);
}

void PrefsStore::BeforeWriting(const std::string& key, std::function<void(int value)> hook) {
  hookKey_ = key;
  hook_ = std::move(hook);
}

int PrefsStore::GetInt(const std::string& key, int fallback) const {
  auto found = shown().find(key);
  return found == shown().end() ? fallback : found->second;
}

bool PrefsStore::SetInt(const std::string& key, int value) {
  return SetInts({{key, value}});
}

bool PrefsStore::SetInts(const std::map<std::string, int>& values) {
  // All keys are checked before the first value is stored, so one bad key leaves the whole batch
  // out.
  for (const auto& [key, value] : values) {
    if (!IsPlainWord(key)) {
      std::cerr << "error: settings key '" << key << "' is not valid; its value is not kept\n";
      return false;
    }
  }
  // Scratch values count as stored without a write, and their keys are not marked as changed.
  if (scratch_) {
    for (const auto& [key, value] : values) (*scratch_)[key] = value;
    return true;
  }
  for (const auto& [key, value] : values) {
    values_[key] = value;
    changed_.insert(key);
  }
  return Write();
}

bool PrefsStore::Flush() {
  return !writeOwed() || Write();
}

// What is stored becomes what this store holds, other copies' keys included.
bool PrefsStore::Write() {
  // This runs before the records are locked, and again at each retry while the hook's key is still
  // marked.
  CallHook();
  Values merged;
  const bool stored = records_.Write([&](const RecordFile::Lines& lines) {
    merged = Merged(ParseSettings(lines));
    return FormatSettings(merged);
  });
  if (stored) {
    values_ = base_ = std::move(merged);
    changed_.clear();
  }
  return stored;
}

void PrefsStore::CallHook() const {
  if (hook_ && changed_.contains(hookKey_)) hook_(values_.at(hookKey_));
}

// The file's values, but for the keys changed here and those the file lost (a damaged file
// read from its previous generation). A largest-kept key that another copy changed meanwhile
// takes the larger of the two values.
PrefsStore::Values PrefsStore::Merged(Values stored) const {
  for (const auto& [key, value] : values_) {
    auto [entry, added] = stored.try_emplace(key, value);
    if (added) continue;
    const auto base = base_.find(key);
    const bool changedThere = base == base_.end() || base->second != entry->second;
    // With base 10, 12 here and 15 in the file, a largest-kept key becomes 15. If the file still
    // holds 10, a 4 set here replaces it, so this copy can lower its own value.
    if (keepLargest_.contains(key) && changedThere) {
      entry->second = std::max(entry->second, value);
    } else if (changed_.contains(key)) {
      entry->second = value;
    }
  }
  return stored;
}

int PlayerPrefs::GetInt(const std::string& key) {
  return GetInt(key, 0);
}

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
  return Engine::Current().prefs().GetInt(key, fallback);
}

bool PlayerPrefs::TrySetInt(const std::string& key, int value) {
  return Engine::Current().prefs().SetInt(key, value);
}

}  // namespace engine
