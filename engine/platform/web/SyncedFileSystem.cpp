/*
 * Carries file changes between a folder and JavaScript-side storage. Successful renames and
 * removals only set a flag, which SyncChanges turns into one store call however many there were.
 * The other way, JavaScript sets copies aside and calls the exported function, which runs the
 * merges registered by file name.
 */
#include "engine/platform/web/SyncedFileSystem.h"

#include <emscripten.h>

// SyncedStorage.js
extern "C" {
void SyncedStorageMount(const char* folder);
int SyncedStorageLoaded();
void SyncedStorageStore();
}

namespace engine::web {

namespace {

// Where SyncedStorage.js sets aside the copies of the files to merge.
const std::filesystem::path kStaging = "/merge";

// The exported function receives no object, so it reaches the one mounted last through this; while
// null, its call does nothing.
SyncedFileSystem* mounted = nullptr;

}  // namespace

void SyncedFileSystem::Mount(const std::filesystem::path& folder) {
  folder_ = folder;
  mounted = this;
  SyncedStorageMount(folder.string().c_str());
}

bool SyncedFileSystem::Loaded() {
  return SyncedStorageLoaded() != 0;
}

void SyncedFileSystem::SetMerge(const std::string& name, Merge merge) {
  merges_[name] = std::move(merge);
}

void SyncedFileSystem::SyncChanges() {
  if (!changed_) return;
  changed_ = false;
  SyncedStorageStore();
}

void SyncedFileSystem::MergeStored() {
  std::error_code error;
  // Given an error code, a missing folder makes the loop empty instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(kStaging / "stored", error)) {
    const std::filesystem::path name = entry.path().filename();
    const auto merge = merges_.find(name.string());
    // Copies with no merge registered under their name are skipped, then deleted below.
    if (merge != merges_.end()) merge->second({folder_ / name, kStaging / "agreed" / name, entry});
  }
  std::filesystem::remove_all(kStaging, error);
}

std::error_code SyncedFileSystem::Rename(const std::filesystem::path& from,
                                         const std::filesystem::path& to) {
  const std::error_code error = SystemFileSystem::Rename(from, to);
  if (!error) changed_ = true;
  return error;
}

void SyncedFileSystem::Remove(const std::filesystem::path& file) {
  SystemFileSystem::Remove(file);
  // Set whether or not the file existed.
  changed_ = true;
}

}  // namespace engine::web

// Called by SyncedStorage.js between frames, with the copies to merge set aside.
extern "C" EMSCRIPTEN_KEEPALIVE void SyncedFileSystemMergeStored() {
  if (engine::web::mounted) engine::web::mounted->MergeStored();
}
