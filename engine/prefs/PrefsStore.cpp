#include "engine/prefs/PrefsStore.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/prefs/SafeFile.h"

namespace engine {

namespace {

bool ValidKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool ParseInt(std::string_view text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

void PrefsStore::Load() {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;
  std::ifstream in(file_);
  if (!in) return SetAside("it cannot be read");
  std::string line;
  int number = 0;
  std::map<std::string, int> read;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t equals = line.find('=');
    int value = 0;
    if (equals == std::string::npos || !ValidKey(line.substr(0, equals)) ||
        !ParseInt(std::string_view(line).substr(equals + 1), value)) {
      return SetAside("line " + std::to_string(number) + " is not key=integer");
    }
    read[line.substr(0, equals)] = value;
  }
  if (in.bad()) return SetAside("reading it failed");
  values_ = std::move(read);
}

void PrefsStore::SetAside(const std::string& reason) {
  SetAsideDamagedFile(file_, "settings file", reason, "starting with default settings");
}

int PrefsStore::GetInt(const std::string& key, int fallback) const {
  auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second;
}

void PrefsStore::SetInt(const std::string& key, int value) {
  if (!ValidKey(key)) throw std::invalid_argument("settings key '" + key + "' is not valid");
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
