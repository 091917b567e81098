#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

/// The fuzzer's input as a record file in a folder of this process's own under the system's
/// temporary folder: the bytes before the first NUL are the file, those after it (when there
/// is a NUL) its previous generation, file.prev. The folder is emptied when the object goes,
/// so what the reader set aside never piles up from one input to the next.
class ScratchRecordFile {
 public:
  ScratchRecordFile(const std::string& name, const uint8_t* data, size_t size)
      : path_(Folder() / name) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');
    Save(path_, bytes.substr(0, split));
    if (split != std::string_view::npos) Save(path_.string() + ".prev", bytes.substr(split + 1));
  }
  ~ScratchRecordFile() {
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
      std::filesystem::remove_all(entry.path());
    }
  }
  ScratchRecordFile(const ScratchRecordFile&) = delete;
  ScratchRecordFile& operator=(const ScratchRecordFile&) = delete;

  const std::filesystem::path& path() const { return path_; }

  /// Files set aside as damaged so far.
  int DamagedCount() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
      count += entry.path().filename().string().find(".damaged") != std::string::npos;
    }
    return count;
  }

 private:
  static void Save(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }

  static const std::filesystem::path& Folder() {
    static const Owned folder;
    return folder.path;
  }

  // The folder, made at the first input and removed when the fuzzer exits.
  struct Owned {
    Owned() {
      std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-XXXXXX").string();
      if (!mkdtemp(pattern.data())) std::abort();
      path = pattern;
    }
    ~Owned() {
      std::error_code error;
      std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
  };

  std::filesystem::path path_;
};

}  // namespace fuzz
