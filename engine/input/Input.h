#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

/// Where a touch is in its life. Each touch is Began in exactly one frame and Ended or
/// Canceled in a later one.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen (the mouse is finger 0).
struct Touch {
  int fingerId = 0;
  /// Position in logical pixels, origin at the bottom left.
  glm::vec2 position{0.0f};
  /// Movement since the previous frame.
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

/// The logical screen: 1280 x 720 pixels whatever the window size.
struct Screen {
  static constexpr int width = 1280;
  static constexpr int height = 720;
};

/// Touches, keys and gamepads as scripts read them in a frame.
class Input {
 public:
  /// Number of touches this frame.
  static int touchCount() { return static_cast<int>(touches_.size()); }
  /// This frame's touches, in the order the fingers went down.
  static const std::vector<Touch>& touches() { return touches_; }
  /// Touch number i of this frame.
  static const Touch& GetTouch(int index) { return touches_.at(static_cast<size_t>(index)); }
  /// True while the named key is held; keys go by the names of KeyNames ("left", "space", ...).
  static bool GetKey(std::string_view name) { return keys_.held.contains(name); }
  /// True in the frame in which the named key went down.
  static bool GetKeyDown(std::string_view name) { return keys_.pressed.contains(name); }
  /// True while any key is held.
  static bool anyKey() { return !keys_.held.empty(); }
  /// True in a frame in which a key went down.
  static bool anyKeyDown() { return !keys_.pressed.empty(); }
  /// True while the named gamepad button is held; buttons go by the names of GamepadNames
  /// ("a", "start", "dpleft", ...).
  static bool GetButton(std::string_view name) { return buttons_.held.contains(name); }
  /// True in the frame in which the named gamepad button went down.
  static bool GetButtonDown(std::string_view name) { return buttons_.pressed.contains(name); }
  /// True while any gamepad button is held.
  static bool anyButton() { return !buttons_.held.empty(); }
  /// True in a frame in which a gamepad button went down.
  static bool anyButtonDown() { return !buttons_.pressed.empty(); }
  /// The named gamepad axis (GamepadNames): -1 to 1 for a stick, right and up positive, 0 to 1
  /// for a trigger; 0 at rest and without a gamepad.
  static float GetAxis(std::string_view name);
  /// True in the first frame after the game lost the focus (its window went to the background
  /// or was minimised); the touches, keys and buttons held then have been let go.
  static bool focusLost() { return focusLost_; }

  /// A finger a script works, as a key standing for a tap does: its events reach the scripts
  /// with the next frame's touches, as a player's finger's would. Its id must be one no real
  /// finger has (below 0).
  static void PutFingerDown(int fingerId, glm::vec2 position);
  static void LiftFinger(int fingerId, glm::vec2 position);
  /// Takes the finger away without a release: it ends as Canceled.
  static void CancelFinger(int fingerId, glm::vec2 position);

 private:
  friend class InputFeed;
  // Keys, or gamepad buttons: those held, and those that went down this frame.
  struct Presses {
    std::set<std::string, std::less<>> held;
    std::set<std::string, std::less<>> pressed;
  };
  static inline std::vector<Touch> touches_;
  static inline Presses keys_;
  static inline Presses buttons_;
  // Axes away from rest.
  static inline std::map<std::string, float, std::less<>> axes_;
  static inline bool focusLost_ = false;
};

}  // namespace engine
