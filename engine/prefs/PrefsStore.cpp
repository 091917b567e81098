#include "engine/prefs/PrefsStore.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#ifdef _WIN32
#include <io.h>
#define fsync _commit
#else
#include <unistd.h>
#endif

#include "engine/core/Engine.h"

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
  std::filesystem::path aside = file_;
  aside += ".damaged";
  for (int n = 2; std::filesystem::exists(aside); ++n) {
    aside = file_;
    aside += ".damaged-" + std::to_string(n);
  }
  std::error_code error;
  std::filesystem::rename(file_, aside, error);
  std::cerr << "warning: settings file " << file_ << " is damaged (" << reason << "); ";
  if (error) {
    std::cerr << "it could not be set aside (" << error.message() << ")";
  } else {
    std::cerr << "set aside as " << aside;
  }
  std::cerr << "; starting with default settings\n";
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
  const std::string content = text.str();

  std::error_code error;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
  std::filesystem::path temporary = file_;
  temporary += ".tmp";
  auto refuse = [&](const char* step) {
    const std::string reason = std::strerror(errno);
    throw PrefsWriteError("could not save settings to " + file_.string() + " (" + step + ": " +
                          reason + ")");
  };
  std::FILE* out = std::fopen(temporary.string().c_str(), "wb");
  if (!out) refuse("open");
  const bool written = std::fwrite(content.data(), 1, content.size(), out) == content.size() &&
                       std::fflush(out) == 0 && fsync(fileno(out)) == 0;
  const int savedErrno = errno;
  std::fclose(out);
  if (!written) {
    std::filesystem::remove(temporary, error);
    errno = savedErrno;
    refuse("write");
  }
  if (std::rename(temporary.string().c_str(), file_.string().c_str()) != 0) refuse("rename");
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
