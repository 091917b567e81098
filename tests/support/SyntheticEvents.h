#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine::sdl {

/// What a pushed finger does.
enum class FingerAction { Down, Move, Up };
/// What a pushed window event says.
enum class WindowChange { FocusLost, FocusGained, Minimized, Restored, Close };

// Events put into SDL's queue as the system would send them, so that tests can drive a
// window's input through the same path as a player's.

/// A left button press or release at a window pixel; `fromTouch` marks one SDL makes up from a
/// finger.
void PushMouseButton(std::uint32_t windowId, bool down, glm::vec2 windowPixel, bool fromTouch);
/// The mouse moving to a window pixel.
void PushMouseMotion(std::uint32_t windowId, glm::vec2 windowPixel);
/// A finger event at a position given as fractions of the window (0..1, origin top left).
void PushFinger(FingerAction action, std::int64_t finger, glm::vec2 fraction);
/// A key press or release by scancode name ("Left", "Space", "A").
void PushKey(bool down, std::string_view scancodeName, bool repeat = false);
/// A change of the window's state.
void PushWindowChange(std::uint32_t windowId, WindowChange change);
/// The player asking to quit.
void PushQuit();

}  // namespace engine::sdl
