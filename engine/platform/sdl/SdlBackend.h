#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Backend.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlGamepads.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/WindowMemory.h"
#include "engine/render/RenderList.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;
struct SDL_WindowEvent;

namespace engine::sdl {

/// The desktop backend: a resizable window showing the 1280 x 720 screen letterboxed, the
/// mouse as finger 0 and touch screens' fingers after it, keys, gamepads, sound and music. F11
/// toggles fullscreen. While the window is minimised or in the background the game waits, as a
/// phone game is suspended: touches end as Canceled and keys and buttons are released when focus
/// goes, and the game reads Input::focusLost when it is back.
class SdlBackend : public Backend {
 public:
  struct Options {
    /// The window's title.
    std::string title;
    /// The name desktops know the program by (X11 window class, Wayland app id): that of its
    /// .desktop file. When empty, SDL's default, the program's file name.
    std::string appId;
    /// The window's icon, an image file; none when empty or unreadable.
    std::filesystem::path icon;
    /// The window's size in pixels (a size that cannot be used falls back to 1280 x 720).
    int width = 1280;
    int height = 720;
    /// Starts fullscreen on the desktop's resolution.
    bool fullscreen = false;
    /// The asset folder (art/ and sounds/ in it).
    std::filesystem::path assetDir;
    /// A TrueType font; when empty or not a font, GAME_FONT and then the default fonts.
    std::filesystem::path fontPath;
    /// The file where the window's place is kept between launches; empty keeps none.
    std::filesystem::path placeFile;
    /// The size or fullscreen above were asked for, and win over the kept place.
    bool sizeGiven = false;
  };

  /// Opens the window and the sound device, or returns null after saying on stderr why the
  /// window cannot open: no display, where SDL would fall back to its offscreen or dummy
  /// driver (those serve only when SDL_VIDEODRIVER asks for them). Without a sound device the
  /// game runs silent. The window opens where it was last closed, fitted to the screens.
  static std::unique_ptr<SdlBackend> Open(const Options& options);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool PollEvents() override;
  double FrameSeconds() override;
  void RestartClock() override;
  void Present(RenderList frame) override;
  void PlayOneShot(const AudioClip& clip, float volume, glm::vec3 position) override;
  void SyncSources(const std::vector<const AudioSource*>& sources) override;
  void OpenURL(const std::string& url) override;
  /// False in a web page, which cannot close its browser's tab.
  bool CanQuit() const override;

  /// Writes the last presented frame as it fills the window, as PNG; false (and a message)
  /// when it cannot be written.
  bool SaveScreenshot(const std::filesystem::path& path);
  /// The file keeping the window's place and the ghost's choice; null when none is kept.
  WindowMemory* windowMemory() { return memory_.get(); }
  /// SDL's id of the window, which its events carry.
  std::uint32_t windowId() const;
  /// True while sound clips are still being made.
  bool MakingClips() { return audio_.MakingClips(); }

 private:
  SdlBackend(SDL_Window* window, SDL_Renderer* renderer, const Options& options,
             std::unique_ptr<WindowMemory> memory, const WindowMemory::Place& place);
  bool Handle(const SDL_Event& event);
  bool HandleWindowEvent(const SDL_WindowEvent& event);
  bool WaitUntilBack();
  bool Away() const { return minimised_ || !focused_; }
  void ToggleFullscreen();
  /// Notes the window's place while it is not fullscreen, to be kept at the end.
  void NoteWindowedPlace();
  void WaitForNextFrame();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SdlRenderer drawer_;
  SdlInput input_;
  SdlGamepads gamepads_;
  SdlAudio audio_;
  std::unique_ptr<WindowMemory> memory_;
  WindowMemory::Place windowed_;
  bool vsync_ = false;
  bool focused_ = true;
  bool minimised_ = false;
  std::uint64_t lastTick_ = 0;
  std::uint64_t nextPresent_ = 0;
  RenderList lastFrame_;
};

}  // namespace engine::sdl
