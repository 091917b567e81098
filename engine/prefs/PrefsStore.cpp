#include "engine/prefs/PrefsStore.h"

#include <charconv>
#include <iostream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/prefs/SafeFile.h"

namespace engine {

namespace {

bool ParseInt(std::string_view text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

void PrefsStore::Load() {
  std::map<std::string, int> read;
  const bool intact = ReadRecordFile(
      file_, {"settings file", "key=integer", "starting with default settings"},
      [&](std::string_view line) {
        const size_t equals = line.find('=');
        int value = 0;
        if (equals == std::string_view::npos || !IsPlainWord(line.substr(0, equals)) ||
            !ParseInt(line.substr(equals + 1), value)) {
          return false;
        }
        read[std::string(line.substr(0, equals))] = value;
        return true;
      });
  if (intact) values_ = std::move(read);
}

int PrefsStore::GetInt(const std::string& key, int fallback) const {
  auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second;
}

void PrefsStore::SetInt(const std::string& key, int value) {
  if (!IsPlainWord(key)) throw std::invalid_argument("settings key '" + key + "' is not valid");
  values_[key] = value;
  writeOwed_ = true;
  Write();
}

void PrefsStore::Flush() {
  if (!writeOwed_) return;
  try {
    Write();
  } catch (const PrefsWriteError& error) {
    std::cerr << "error: " << error.what() << "\n";
  }
}

void PrefsStore::Write() {
  std::ostringstream text;
  text << "# settings, one key=value per line\n";
  for (const auto& [key, value] : values_) text << key << '=' << value << '\n';
  try {
    WriteFileSafely(file_, text.str());
  } catch (const FileWriteError& error) {
    throw PrefsWriteError(std::string("could not save settings: ") + error.what());
  }
  writeOwed_ = false;
}

int PlayerPrefs::GetInt(const std::string& key) {
  return GetInt(key, 0);
}

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
  return Engine::Current().prefs().GetInt(key, fallback);
}

void PlayerPrefs::TrySetInt(const std::string& key, int value) {
  Engine::Current().prefs().SetInt(key, value);
}

}  // namespace engine
