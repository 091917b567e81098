/*
 * Converts SDL's pointer and key events into InputFeed calls, with positions measured from the
 * bottom left. Handle picks a handler by event type, and mouseDown_ and fingers_ remember which
 * touches are in progress, so moves and releases without a matching press are dropped. CancelAll
 * clears both when focus goes.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"

namespace engine::sdl {

namespace {

// SDL_RenderSetLogicalSize has already brought mouse positions into logical pixels, and finger
// positions to fractions of the logical screen (through the letterbox): only the origin moves to
// the bottom left.
glm::vec2 MousePosition(int x, int y) {
  // On a 720 high screen, y = 0 at the top becomes 720 and y = 700 becomes 20.
  return {static_cast<float>(x), static_cast<float>(Screen::height - y)};
}

glm::vec2 FingerPosition(float x, float y) {
  // On a 1280 x 720 screen, the fraction (0.5, 0.25) becomes (640, 540).
  return {x * Screen::width, (1.0f - y) * Screen::height};
}

std::string KeyName(SDL_Scancode scancode) {
  std::string name = SDL_GetScancodeName(scancode);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

}  // namespace

void SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouseButton(event);
      break;
    case SDL_MOUSEMOTION:
      HandleMouseMotion(event);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event);
      break;
    default:
      break;
  }
}

void SdlInput::CancelAll() {
  InputFeed::LoseFocus();
  // Forgetting the held button and fingers makes their later moves and releases do nothing; a
  // touch starts again only with a new press.
  mouseDown_ = false;
  fingers_.clear();
}

void SdlInput::HandleMouseButton(const SDL_Event& event) {
  const SDL_MouseButtonEvent& button = event.button;
  if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
  const glm::vec2 position = MousePosition(button.x, button.y);
  // Touch 0 goes down once and up once: a second press while held, or a release after CancelAll,
  // matches neither branch.
  if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
    mouseDown_ = true;
    InputFeed::TouchDown(0, position);
  } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown_) {
    mouseDown_ = false;
    InputFeed::TouchUp(0, position);
  }
}

void SdlInput::HandleMouseMotion(const SDL_Event& event) {
  const SDL_MouseMotionEvent& motion = event.motion;
  // Motion with the button up is mere hovering and makes no touch.
  if (motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
  InputFeed::TouchMove(0, MousePosition(motion.x, motion.y));
}

void SdlInput::HandleFinger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  const glm::vec2 position = FingerPosition(finger.x, finger.y);
  if (event.type == SDL_FINGERDOWN) {
    InputFeed::TouchDown(AssignFinger(finger.fingerId), position);
    return;
  }
  // A finger with no entry went down before CancelAll or was never seen going down, so it has no
  // number to report.
  auto found = fingers_.find(finger.fingerId);
  if (found == fingers_.end()) return;
  if (event.type == SDL_FINGERMOTION) {
    InputFeed::TouchMove(found->second, position);
  } else {
    // The number is read from the entry, so the touch ends before the entry is erased. Erasing
    // frees the number for the next finger.
    InputFeed::TouchUp(found->second, position);
    fingers_.erase(found);
  }
}

void SdlInput::HandleKey(const SDL_Event& event) {
  // The system repeats key-down while a key is held; only the first one counts as a press.
  if (event.key.repeat) return;
  const std::string name = KeyName(event.key.keysym.scancode);
  // SDL returns an empty name for a scancode it cannot name.
  if (name.empty()) return;
  if (event.type == SDL_KEYDOWN) {
    InputFeed::KeyDown(name);
  } else {
    InputFeed::KeyUp(name);
  }
}

// Our number for a finger that goes down: the lowest free one from 1.
int SdlInput::AssignFinger(std::int64_t sdlFinger) {
  // A finger that is still mapped keeps its number if it goes down again.
  auto found = fingers_.find(sdlFinger);
  if (found != fingers_.end()) return found->second;
  int number = 1;
  // With fingers 1 and 2 down, lifting 1 leaves 2, so the next finger gets 1 and the one after it
  // 3. Numbers start at 1 because 0 belongs to the mouse.
  while (std::any_of(fingers_.begin(), fingers_.end(),
                     [&](const auto& entry) { return entry.second == number; })) {
    ++number;
  }
  fingers_.emplace(sdlFinger, number);
  return number;
}

}  // namespace engine::sdl
