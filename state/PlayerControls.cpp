/*
 * Answers each question about the player's keys, gamepad and stick from the engine's input state
 * at the moment of the call. The pressed queries look for a key or button going down, the held
 * ones for one that is down. Of the state here only LastDevice outlives a call, and NoteDeviceUsed
 * sets it.
 */
#include "state/PlayerControls.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "state/KeyFinger.h"

namespace game {

namespace {

using engine::Input;
using Direction = PlayerControls::Direction;

template <size_t n>
bool AnyKeyDown(const std::array<const char*, n>& keys) {
  for (const char* key : keys) {
    if (Input::GetKeyDown(key)) return true;
  }
  return false;
}

template <size_t n>
bool AnyKeyHeld(const std::array<const char*, n>& keys) {
  for (const char* key : keys) {
    if (Input::GetKey(key)) return true;
  }
  return false;
}

template <size_t n>
bool AnyButtonHeld(const std::array<const char*, n>& buttons) {
  for (const char* button : buttons) {
    if (Input::GetButton(button)) return true;
  }
  return false;
}

// Without the id check, a touch of the key finger would turn LastDevice to Touch.
bool PlayerTouchBegan() {
  for (const engine::Touch& touch : Input::touches()) {
    if (touch.phase == engine::TouchPhase::Began && touch.fingerId != KeyFinger::kId) return true;
  }
  return false;
}

}  // namespace

// The later check wins: a touch and a key in one frame leave Keyboard, and a button or pushed
// stick beats both. With no input the last device stays.
void PlayerControls::NoteDeviceUsed() {
  if (PlayerTouchBegan()) LastDevice = Device::Touch;
  if (Input::anyKeyDown()) LastDevice = Device::Keyboard;
  if (Input::anyButtonDown() || StickDirection() != Direction::None) {
    LastDevice = Device::Gamepad;
  }
}

bool PlayerControls::ConfirmPressed() {
  return AnyKeyDown(kConfirmKeys) || Input::GetButtonDown(kConfirmButton);
}

bool PlayerControls::ConfirmHeld() {
  return AnyKeyHeld(kConfirmKeys) || Input::GetButton(kConfirmButton);
}

bool PlayerControls::BackPressed() {
  return AnyKeyDown(kBackKeys) || Input::GetButtonDown(kBackButton);
}

bool PlayerControls::PausePressed() {
  return BackPressed() || Input::GetButtonDown(kPauseButton);
}

bool PlayerControls::RestartPressed() {
  return Input::GetKeyDown(kRestartKey);
}

bool PlayerControls::WatchPressed() {
  return Input::GetKeyDown(kWatchKey);
}

// The array index plus one is the Direction, as None is 0: "up" at index 2 gives 3, Up. When two
// ways go down in one frame, the lower index wins.
Direction PlayerControls::StepPressed() {
  for (size_t way = 0; way < kStepKeys.size(); ++way) {
    if (Input::GetKeyDown(kStepKeys[way]) || Input::GetButtonDown(kStepButtons[way])) {
      return static_cast<Direction>(way + 1);
    }
  }
  return Direction::None;
}

Direction PlayerControls::StickDirection() {
  const float x = Input::GetAxis(kStickX);
  const float y = Input::GetAxis(kStickY);
  if (std::max(std::abs(x), std::abs(y)) < kStickPushed) return Direction::None;
  if (std::abs(x) >= std::abs(y)) return x < 0.0f ? Direction::Left : Direction::Right;
  return y < 0.0f ? Direction::Down : Direction::Up;
}

// Only the stick's x counts: at x -0.6 and y 0.9 this is true although StickDirection gives Up.
bool PlayerControls::TiltBackHeld() {
  return Input::GetKey(TiltPlusKey) || AnyButtonHeld(kTiltBackButtons) ||
         Input::GetAxis(kStickX) <= -kStickPushed;
}

bool PlayerControls::TiltForwardHeld() {
  return Input::GetKey(TiltMinusKey) || AnyButtonHeld(kTiltForwardButtons) ||
         Input::GetAxis(kStickX) >= kStickPushed;
}

bool PlayerControls::AnyHeld() {
  return Input::anyKey() || Input::anyButton() || StickDirection() != Direction::None;
}

}  // namespace game
