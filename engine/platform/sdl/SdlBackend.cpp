#include "engine/platform/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/PngFile.h"

namespace engine::sdl {

namespace {

// Without vsync the frame rate is held to this.
constexpr int kFallbackFramesPerSecond = 60;
constexpr int kSmallestWindow[] = {160, 90};
constexpr int kLargestWindowSide = 16384;
constexpr int kIconSide = 128;

// Both sides must be within the limits, or both are replaced: 1920 x 50 is too low, so it opens at
// the full default size rather than at 1920 wide.
SDL_Point UsableWindowSize(const SdlBackend::Options& options) {
  const bool usable = options.width >= kSmallestWindow[0] && options.height >= kSmallestWindow[1] &&
                      options.width <= kLargestWindowSide && options.height <= kLargestWindowSide;
  if (usable) return {options.width, options.height};
  std::cerr << "warning: a window of " << options.width << "x" << options.height
            << " cannot be used; opening " << Screen::width << "x" << Screen::height << "\n";
  return {Screen::width, Screen::height};
}

// The usable part of every screen present.
std::vector<WindowMemory::Area> Screens() {
  std::vector<WindowMemory::Area> screens;
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds;
    // A display that reports no bounds or an empty area is left out, so the list can be empty.
    if (SDL_GetDisplayUsableBounds(display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
      screens.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
  }
  return screens;
}

// Centred at the size asked for, or where the window was last closed unless a size was asked.
WindowMemory::Place FirstPlace(const SdlBackend::Options& options, const WindowMemory* memory) {
  if (memory && !options.sizeGiven) {
    // A kept place brings its own fullscreen state, which then replaces options.fullscreen. When
    // nothing usable is recalled, the options decide as on a first launch.
    if (auto kept = memory->Recall(Screens())) return *kept;
  }
  const SDL_Point size = UsableWindowSize(options);
  return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, options.fullscreen};
}

SDL_Window* CreateWindow(const SdlBackend::Options& options, const WindowMemory::Place& place) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height, flags);
  if (window) SDL_SetWindowMinimumSize(window, kSmallestWindow[0], kSmallestWindow[1]);
  return window;
}

// SDL's offscreen and dummy drivers open windows nobody sees: they are what SDL falls back to
// without a display, and serve only when asked for by name.
bool NoDisplay() {
  // Call this only once video has started: before that SDL has no current driver and returns null,
  // which a std::string cannot be built from.
  const std::string driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // With SDL_VIDEODRIVER unset and SDL on "dummy" this is true; with the variable set to "dummy"
  // it is false and the window opens.
  return (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked);
}

// A renderer with vsync if there is one, else any renderer, else the software one. On X11 the
// software renderer's picture reaches the window through shared memory: SDL's default, a texture
// of another renderer, costs more than the drawing where that renderer is software too (Xvfb).
SDL_Renderer* CreateRenderer(SDL_Window* window) {
  if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }
  const Uint32 choices[] = {SDL_RENDERER_PRESENTVSYNC, 0, SDL_RENDERER_SOFTWARE};
  for (Uint32 flags : choices) {
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) return renderer;
  }
  return nullptr;
}

bool HasVsync(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // Asks the renderer what it really has, since CreateRenderer may have fallen back to one without
  // vsync; Present then does the pacing itself.
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

SdlRenderer::Options DrawOptions(const SdlBackend::Options& options) {
  return {options.assetDir, options.fontPath};
}

// SDL 2 reads the window class and the Wayland app id from the environment as video starts;
// a name the user set there is kept. The title also names the program's sound streams.
void NameApplication(const SdlBackend::Options& options) {
  SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
  if (options.appId.empty()) return;
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
}

// An SVG icon is drawn at the largest size desktops show a window's icon at, not at the size
// written in it.
SDL_Surface* LoadIcon(const std::filesystem::path& icon) {
  if (icon.extension() != ".svg") return IMG_Load(icon.string().c_str());
  SDL_RWops* file = SDL_RWFromFile(icon.string().c_str(), "rb");
  if (!file) return nullptr;
  SDL_Surface* image = IMG_LoadSizedSVG_RW(file, kIconSide, kIconSide);
  SDL_RWclose(file);
  return image;
}

void SetIcon(SDL_Window* window, const std::filesystem::path& icon) {
  if (icon.empty()) return;
  SDL_Surface* image = LoadIcon(icon);
  if (!image) {
    std::cerr << "warning: no window icon from " << icon << ": " << IMG_GetError() << "\n";
    return;
  }
  SDL_SetWindowIcon(window, image);
  SDL_FreeSurface(image);
}

// A web page's assets are served beside it as well as packed into it: the address of an asset
// file (the about page) is opened from the page's server.
std::string OpenableUrl(const std::string& url) {
#ifdef __EMSCRIPTEN__
  constexpr std::string_view kFileScheme = "file://";
  if (url.starts_with(kFileScheme)) return url.substr(kFileScheme.size());
#endif
  return url;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(const Options& options) {
  // Must come before video starts, because the names are read at that point.
  NameApplication(options);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::cerr << "error: cannot open a window: " << SDL_GetError() << "\n";
    return nullptr;
  }
  if (NoDisplay()) {
    std::cerr << "error: cannot open a window: there is no display (SDL found only its '"
              << SDL_GetCurrentVideoDriver() << "' video driver)\n";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto memory =
      options.placeFile.empty() ? nullptr : std::make_unique<WindowMemory>(options.placeFile);
  const WindowMemory::Place place = FirstPlace(options, memory.get());
  SDL_Window* window = CreateWindow(options, place);
  if (window) SetIcon(window, options.icon);
  SDL_Renderer* renderer = window ? CreateRenderer(window) : nullptr;
  if (!renderer) {
    std::cerr << "error: cannot open a window: " << SDL_GetError() << "\n";
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot call it.
  return std::unique_ptr<SdlBackend>(
      new SdlBackend(window, renderer, options, std::move(memory), place));
}

SdlBackend::SdlBackend(SDL_Window* window, SDL_Renderer* renderer, const Options& options,
                       std::unique_ptr<WindowMemory> memory, const WindowMemory::Place& place)
    : window_(window),
      renderer_(renderer),
      drawer_(renderer, DrawOptions(options)),
      audio_(options.assetDir),
      memory_(std::move(memory)),
      windowed_(place),
      vsync_(HasVsync(renderer)) {
  SDL_RenderSetLogicalSize(renderer_, Screen::width, Screen::height);
  // Replaces the centring placeholders in windowed_ with the window's real position; if it opened
  // fullscreen or maximised, the place passed in stays.
  NoteWindowedPlace();
  // Comes last so that the first frame's time leaves out the start-up work, such as making the
  // sound clips.
  RestartClock();
}

SdlBackend::~SdlBackend() {
  if (memory_) {
    windowed_.fullscreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    memory_->Keep(windowed_);
    memory_->Flush();  // a ghost choice refused earlier, with the place unchanged
  }
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (!Handle(event)) return false;
  }
#ifdef __EMSCRIPTEN__
  // The page's only thread can never wait for the focus to come back (no event could arrive
  // meanwhile): its frames go on, the pause menu holding a run, with the sound held while away.
  audio_.SetPaused(Away());
  return true;
#else
  return !Away() || WaitUntilBack();
#endif
}

// Sleeps on the event queue until the window is back, with the sound held; false on quit.
bool SdlBackend::WaitUntilBack() {
  audio_.SetPaused(true);
  bool running = true;
  SDL_Event event;
  while (running && Away() && SDL_WaitEvent(&event)) running = Handle(event);
  audio_.SetPaused(false);
  // Without this, the next FrameSeconds would report the whole absence as one frame: 600 seconds
  // after ten minutes away.
  RestartClock();
  return running;
}

bool SdlBackend::Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) return false;
  if (event.type == SDL_WINDOWEVENT) return HandleWindowEvent(event.window);
  // A held key sends repeated key-down events, which would flip the mode back and forth; only the
  // first press counts. The event still goes on to input_ below.
  if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 &&
      !event.key.repeat) {
    ToggleFullscreen();
  }
  input_.Handle(event);
  gamepads_.Handle(event);
  return true;
}

bool SdlBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return false;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      input_.CancelAll();
      gamepads_.Forget();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      NoteWindowedPlace();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      input_.CancelAll();
      gamepads_.Forget();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    // This clears only minimised_. If focus was lost too, Away stays true until FOCUS_GAINED
    // arrives.
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      break;
    default:
      break;
  }
  return true;
}

void SdlBackend::ToggleFullscreen() {
  // The state is read from the window rather than remembered here, so it holds however the mode
  // was last changed.
  const bool fullscreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    std::cerr << "warning: cannot switch fullscreen: " << SDL_GetError() << "\n";
  }
}

void SdlBackend::NoteWindowedPlace() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  // In these states the position and size are not the ones to return to, so the last normal place
  // is left as it was.
  if (flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

double SdlBackend::FrameSeconds() {
  const Uint64 now = SDL_GetPerformanceCounter();
  const double seconds =
      static_cast<double>(now - lastTick_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastTick_ = now;
  // Whole microseconds, which a recording of the run writes in a few digits.
  return std::round(seconds * 1e6) / 1e6;
}

void SdlBackend::RestartClock() {
  lastTick_ = SDL_GetPerformanceCounter();
}

void SdlBackend::Present(RenderList frame) {
  // Kept because the back buffer's content cannot be relied on after presenting; SaveScreenshot
  // draws from this copy.
  lastFrame_ = frame;
  drawer_.Draw(frame);
  SDL_RenderPresent(renderer_);
  if (!vsync_) WaitForNextFrame();
}

void SdlBackend::WaitForNextFrame() {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 now = SDL_GetPerformanceCounter();
  // The division drops part of a millisecond, so 11.67 ms left asks for a delay of 11.
  // nextPresent_ starts at 0, so the first frame does not wait.
  if (now < nextPresent_) SDL_Delay(static_cast<Uint32>((nextPresent_ - now) * 1000 / frequency));
  // A frame that was early counts on from its deadline, not from the moment it woke, so rounding
  // does not build up. A late one counts from now: after a 100 ms stall the next deadline is one
  // sixtieth of a second ahead, with no burst of frames to catch up.
  nextPresent_ = std::max<Uint64>(nextPresent_, now) + frequency / kFallbackFramesPerSecond;
}

// The position is ignored: one-shots sound the same wherever they happen.
void SdlBackend::PlayOneShot(const AudioClip& clip, float volume, glm::vec3) {
  audio_.PlayOneShot(clip.name(), volume);
}

void SdlBackend::SyncSources(const std::vector<const AudioSource*>& sources) {
  audio_.SyncSources(sources);
}

void SdlBackend::OpenURL(const std::string& url) {
  if (SDL_OpenURL(OpenableUrl(url).c_str()) != 0) {
    std::cerr << "warning: cannot open " << url << ": " << SDL_GetError() << "\n";
  }
}

bool SdlBackend::CanQuit() const {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return true;
#endif
}

// Draws the last frame again (the presented buffer is gone) and reads the whole window: with
// the logical size lifted for the read, the size of what is read is exactly the output's.
bool SdlBackend::SaveScreenshot(const std::filesystem::path& path) {
  drawer_.Draw(lastFrame_);
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_Surface* image =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  const bool read = image && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                  image->pixels, image->pitch) == 0;
  std::string error = read ? "" : SDL_GetError();
  const bool saved = read && SavePngFile(image, path, error);
  if (!saved) std::cerr << "error: cannot write the screenshot " << path << " (" << error << ")\n";
  SDL_FreeSurface(image);
  SDL_RenderSetLogicalSize(renderer_, Screen::width, Screen::height);
  return saved;
}

std::uint32_t SdlBackend::windowId() const {
  return SDL_GetWindowID(window_);
}

}  // namespace engine::sdl
