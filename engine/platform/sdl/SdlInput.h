#pragma once

#include <cstdint>
#include <map>

union SDL_Event;

namespace engine::sdl {

/// Turns SDL's mouse, finger and key events into touches and keys for InputFeed. The left
/// mouse button is finger 0 and real fingers are 1, 2, ...; the mouse events SDL makes up from
/// fingers are ignored so that a tap counts once. Keys are named by scancode, in lower case.
/// Positions must come from a window whose renderer has the logical size of the screen.
class SdlInput {
 public:
  /// Feeds an input event to InputFeed; other events are left alone.
  void Handle(const SDL_Event& event);
  /// The window lost focus: every touch ends as Canceled, every key and button is let go, and
  /// the game is told (Input::focusLost).
  void CancelAll();

 private:
  void HandleMouseButton(const SDL_Event& event);
  void HandleMouseMotion(const SDL_Event& event);
  void HandleFinger(const SDL_Event& event);
  void HandleKey(const SDL_Event& event);
  int AssignFinger(std::int64_t sdlFinger);

  bool mouseDown_ = false;
  // SDL's finger ids to ours (1, 2, ...), while the finger is down.
  std::map<std::int64_t, int> fingers_;
};

}  // namespace engine::sdl
