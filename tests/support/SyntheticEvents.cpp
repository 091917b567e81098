/*
 * Builds SDL events by hand and pushes them onto SDL's queue. Each function starts from a zeroed
 * event, so fields it doesn't set are 0, and SDL copies the event, so the local may go out of
 * scope. Nothing reacts until the program next takes events from the queue, in the order they were
 * pushed.
 */
#include "tests/support/SyntheticEvents.h"

#include <string>

#include <SDL.h>

namespace engine::sdl {

void PushMouseButton(std::uint32_t windowId, bool down, glm::vec2 windowPixel, bool fromTouch) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = windowId;
  // SDL's reserved mouse id for touch lets a handler tell these from a real mouse, here id 0.
  event.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  // The cast drops the fraction: 10.9 becomes 10.
  event.button.x = static_cast<Sint32>(windowPixel.x);
  event.button.y = static_cast<Sint32>(windowPixel.y);
  SDL_PushEvent(&event);
}

void PushMouseMotion(std::uint32_t windowId, glm::vec2 windowPixel) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = windowId;
  // The left button is reported as held, so this motion is a drag.
  event.motion.state = SDL_BUTTON_LMASK;
  event.motion.x = static_cast<Sint32>(windowPixel.x);
  event.motion.y = static_cast<Sint32>(windowPixel.y);
  SDL_PushEvent(&event);
}

void PushFinger(FingerAction action, std::int64_t finger, glm::vec2 fraction) {
  // Indexed by FingerAction, so the order must match the enum: Move is 1, SDL_FINGERMOTION.
  constexpr Uint32 kinds[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
  SDL_Event event{};
  event.type = kinds[static_cast<int>(action)];
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = finger;
  event.tfinger.x = fraction.x;
  event.tfinger.y = fraction.y;
  event.tfinger.pressure = action == FingerAction::Up ? 0.0f : 1.0f;
  SDL_PushEvent(&event);
}

void PushKey(bool down, std::string_view scancodeName, bool repeat) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  // The copy adds the terminating null that a string_view may lack. An unknown name gives
  // SDL_SCANCODE_UNKNOWN, and the event is still pushed.
  event.key.keysym.scancode = SDL_GetScancodeFromName(std::string(scancodeName).c_str());
  event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
  SDL_PushEvent(&event);
}

void PushWindowChange(std::uint32_t windowId, WindowChange change) {
  // In the order of WindowChange, which indexes it.
  constexpr Uint8 kinds[] = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
                             SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                             SDL_WINDOWEVENT_CLOSE};
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = windowId;
  event.window.event = kinds[static_cast<int>(change)];
  SDL_PushEvent(&event);
}

void PushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

}  // namespace engine::sdl
