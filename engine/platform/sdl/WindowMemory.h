#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/prefs/PrefsStore.h"

namespace engine::sdl {

/// Where the game's window was, how large it was, whether it filled the screen and whether the
/// best run's ghost was shown, kept
/// between launches in a file of the desktop backend (window.txt in the data folder), apart
/// from the game's own settings and written as safely as they are.
class WindowMemory {
 public:
  /// A window's place on the desktop; the size is the window's size when not fullscreen.
  struct Place {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    bool operator==(const Place&) const = default;
  };
  /// The usable part of one screen, in desktop coordinates.
  struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };

  explicit WindowMemory(const std::filesystem::path& file);
  /// The same over another file layer (a test's, that refuses chosen steps).
  WindowMemory(const std::filesystem::path& file, FileSystem& files);

  /// The place kept last, fitted to the screens present; none when nothing is kept (or no
  /// screen is known).
  std::optional<Place> Recall(const std::vector<Area>& screens) const;
  /// Keeps a place for the next launch; a refused write is reported by the store.
  void Keep(const Place& place);

  /// Whether the ghost was shown when last changed; shown when never changed.
  bool GhostShown() const;
  /// Keeps whether the ghost is shown; no write when that is kept already.
  void KeepGhostShown(bool shown);
  /// Writes what a refused write left, as the window closes; true when nothing is owed.
  bool Flush() { return store_.Flush(); }
  /// True while the file lags behind what is kept in memory.
  bool writeOwed() const { return store_.writeOwed(); }

  /// A place moved and shrunk as little as it takes to lie wholly on one screen: the one that
  /// holds most of it, or, in its middle, the first when it is on none.
  static Place Fit(Place place, const std::vector<Area>& screens);

 private:
  PrefsStore store_;
};

}  // namespace engine::sdl
