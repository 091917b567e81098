#pragma once

#include <array>

#include "state/Names.h"

namespace game {

/// The keys and gamepad buttons that work the game beside touch, and the device the player
/// used last. Keys go by the names of KeyNames, buttons and axes by those of GamepadNames.
class PlayerControls {
 public:
  enum class Device { Touch, Keyboard, Gamepad };
  /// A way to move between buttons.
  enum class Direction { None, Left, Right, Up, Down };

  /// Confirm: act on the focused button.
  static constexpr std::array<const char*, 3> kConfirmKeys{"return", "space", "keypad enter"};
  static constexpr const char* kConfirmButton = "a";
  /// Back: leave the screen or panel, or pause the run.
  static constexpr std::array<const char*, 2> kBackKeys{PauseKey, "backspace"};
  static constexpr const char* kBackButton = "b";
  /// Pauses and resumes the run, as the back keys do there.
  static constexpr const char* kPauseButton = "start";
  /// Starts the run again from the pause menu and the results.
  static constexpr const char* kRestartKey = "r";
  /// Plays the run just ended again, from its results.
  static constexpr const char* kWatchKey = "w";
  /// Move between buttons, in the order of Direction after None.
  static constexpr std::array<const char*, 4> kStepKeys{"left", "right", "up", "down"};
  static constexpr std::array<const char*, 4> kStepButtons{"dpleft", "dpright", "dpup", "dpdown"};
  /// Held, they tilt the vehicle as TiltPlusKey and TiltMinusKey do.
  static constexpr std::array<const char*, 2> kTiltBackButtons{"dpleft", "leftshoulder"};
  static constexpr std::array<const char*, 2> kTiltForwardButtons{"dpright", "rightshoulder"};
  /// The stick that moves between buttons and tilts, and how far it must be pushed to count.
  static constexpr const char* kStickX = "leftx";
  static constexpr const char* kStickY = "lefty";
  static constexpr float kStickPushed = 0.5f;

  /// The device the player used last: touch until a key or a gamepad is used.
  static inline Device LastDevice = Device::Touch;
  /// Takes the device used in this frame into LastDevice; the key finger is no player's.
  static void NoteDeviceUsed();

  /// A confirm key or button went down this frame.
  static bool ConfirmPressed();
  /// A confirm key or button is held.
  static bool ConfirmHeld();
  /// A back key or button went down this frame.
  static bool BackPressed();
  /// A back key or button, or the pause button, went down this frame.
  static bool PausePressed();
  static bool RestartPressed();
  static bool WatchPressed();
  /// The way an arrow key or the d-pad went down in this frame; None when none did.
  static Direction StepPressed();
  /// The way the stick is pushed past kStickPushed (its larger side), None while it is not.
  static Direction StickDirection();
  /// The tilt-back key, a tilt-back button, or the stick pushed left past kStickPushed.
  static bool TiltBackHeld();
  /// The tilt-forward key, a tilt-forward button, or the stick pushed right.
  static bool TiltForwardHeld();
  /// Any key or gamepad button held, or the stick pushed: a resting stick is no key.
  static bool AnyHeld();
};

}  // namespace game
