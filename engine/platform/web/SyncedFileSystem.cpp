#include "engine/platform/web/SyncedFileSystem.h"

#include <emscripten.h>

namespace engine::web {

void SyncedFileSystem::Mount(const std::filesystem::path& folder) {
  EM_ASM(
      {
        const folder = UTF8ToString($0);
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
        // A copy asked for while one is under way runs once that one is done, so that the
        // last write always reaches IndexedDB and two copies never overlap.
        let syncing = false;
        let again = false;
        Module.syncStorage = function() {
          if (syncing) {
            again = true;
            return;
          }
          syncing = true;
          FS.syncfs(
              false, function(error) {
                syncing = false;
                if (error) console.warn('the saved data could not be stored: ' + error);
                if (again) {
                  again = false;
                  Module.syncStorage();
                }
              });
        };
        Module.storageLoaded = false;
        FS.syncfs(
            true, function(error) {
              if (error) console.warn('the saved data could not be read: ' + error);
              Module.storageLoaded = true;
            });
      },
      folder.string().c_str());
}

bool SyncedFileSystem::Loaded() {
  return EM_ASM_INT({ return Module.storageLoaded ? 1 : 0; }) != 0;
}

void SyncedFileSystem::SyncChanges() {
  if (!changed_) return;
  changed_ = false;
  EM_ASM({ Module.syncStorage(); });
}

std::error_code SyncedFileSystem::Rename(const std::filesystem::path& from,
                                         const std::filesystem::path& to) {
  const std::error_code error = SystemFileSystem::Rename(from, to);
  if (!error) changed_ = true;
  return error;
}

void SyncedFileSystem::Remove(const std::filesystem::path& file) {
  SystemFileSystem::Remove(file);
  changed_ = true;
}

}  // namespace engine::web
