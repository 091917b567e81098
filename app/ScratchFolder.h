#pragma once

#include <filesystem>

namespace game {

/// A new folder in the system's temporary folder, removed with all it holds when the object
/// ends: where a run keeps the files that must not reach the player's own folders.
class ScratchFolder {
 public:
  /// Throws std::runtime_error, with the reason, when the folder cannot be made.
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace game
