#pragma once

#include <filesystem>

#include "engine/prefs/SystemFileSystem.h"

namespace engine::web {

/// The page's files, with the data folder kept in the browser's IndexedDB: the files live in
/// memory, and what a frame's writes changed (the renames that put files in place, removals)
/// is copied to IndexedDB after that frame, so that settings and scores outlast a reload.
class SyncedFileSystem : public SystemFileSystem {
 public:
  /// Mounts IndexedDB on the folder and starts reading what it kept there; Loaded() tells when
  /// that is done. Call once, before the folder is used.
  static void Mount(const std::filesystem::path& folder);
  /// The kept files are in the folder.
  static bool Loaded();

  /// Starts copying the folder to IndexedDB if a write changed it; call after each frame.
  /// The copy reads the folder at once and stores it later, so no write is half done then.
  void SyncChanges();

  std::error_code Rename(const std::filesystem::path& from,
                         const std::filesystem::path& to) override;
  void Remove(const std::filesystem::path& file) override;

 private:
  bool changed_ = false;
};

}  // namespace engine::web
