#pragma once

#include <string>

namespace engine {

/// Scene changes and the outside world, as scripts reach them.
class Application {
 public:
  /// Replaces the current scene with the named one at the start of the next frame; the
  /// current scene runs on until then. Several requests are carried out in order.
  static void LoadLevelAsync(const std::string& sceneName);
  /// True where the program may end itself (a desktop); a phone's system ends apps itself.
  static bool canQuit();
  /// Ends the program before the next frame, where it may end itself (canQuit).
  static void Quit();
  /// Hands an address to the system's browser (recorded, not opened, when headless).
  static void OpenURL(const std::string& url);
  /// The file:// address of a file in the game's asset folder, for OpenURL.
  static std::string AssetUrl(const std::string& file);
  /// Name of the scene loaded last.
  static const std::string& loadedLevelName();
};

}  // namespace engine
