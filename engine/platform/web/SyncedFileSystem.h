#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/prefs/SystemFileSystem.h"

namespace engine::web {

/// The page's files, with the data folder kept in the browser's IndexedDB, which every tab of
/// the page shares: the files live in memory, and what a frame's writes changed (the renames
/// that put files in place, removals) is stored after that frame, between frames, one tab at a
/// time, merged with what another tab stored meanwhile (SyncedStorage.js), so that settings
/// and scores outlast a reload and neither tab's saves undo the other's.
class SyncedFileSystem : public SystemFileSystem {
 public:
  /// The copies of a data file that a merge is given, each in a folder of its own under the
  /// file's own name (a record file's merge reads them as the same file).
  struct Copies {
    std::filesystem::path ours;    ///< this tab's, in the data folder; the merge replaces it
    std::filesystem::path agreed;  ///< the one both tabs last shared; missing if there was none
    std::filesystem::path stored;  ///< the one another tab stored since
  };
  /// Makes, in ours, this tab's changes since the agreed copy over the stored one.
  using Merge = std::function<void(const Copies& copies)>;

  /// Mounts IndexedDB on the folder and starts reading what it kept there; Loaded() tells when
  /// that is done. Call once, before the folder is used.
  void Mount(const std::filesystem::path& folder);
  /// The kept files are in the folder.
  static bool Loaded();
  /// Sets the merge of the data files of this name that both this tab and another changed;
  /// of a file without one, this tab's copy is kept.
  void SetMerge(const std::string& name, Merge merge);

  /// Starts storing the folder if a write changed it; call after each frame. The store runs
  /// between frames, so no write is half done when it reads the folder.
  void SyncChanges();
  /// Merges the copies the store set aside (SyncedStorage.js, between frames).
  void MergeStored();

  std::error_code Rename(const std::filesystem::path& from,
                         const std::filesystem::path& to) override;
  void Remove(const std::filesystem::path& file) override;

 private:
  std::filesystem::path folder_;
  std::map<std::string, Merge> merges_;
  bool changed_ = false;
};

}  // namespace engine::web
