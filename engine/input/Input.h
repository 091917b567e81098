#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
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

/// How backends feed input: events as they come, then one call per frame that turns them into
/// the frame's touches, keys and gamepad state. A finger that goes down and up within one frame
/// is Began in that frame and Ended in the next; a key or button pressed and released within one
/// frame reads as down in that frame and up in the next. An axis reads the last value given.
class InputFeed {
 public:
  static void TouchDown(int fingerId, glm::vec2 position);
  static void TouchMove(int fingerId, glm::vec2 position);
  static void TouchUp(int fingerId, glm::vec2 position);
  /// A touch taken away without a release: it ends as Canceled.
  static void TouchCancel(int fingerId, glm::vec2 position);
  static void KeyDown(std::string name);
  static void KeyUp(std::string name);
  static void ButtonDown(std::string name);
  static void ButtonUp(std::string name);
  /// A gamepad axis moved to a value (-1 to 1, a trigger 0 to 1).
  static void AxisMove(std::string name, float value);
  /// Ends every touch as Canceled, releases every key and button and puts every axis at rest.
  static void CancelAll();
  /// The game lost the focus: as CancelAll, and the next frame built reads Input::focusLost().
  static void LoseFocus();
  /// Builds this frame's touches and keys from the events since the last call.
  static void BuildFrame();
  /// Takes the frame just built away from the scripts, for something drawn over the game that
  /// used it: its touches go, and with them the rest of their fingers' lives (their moves and
  /// releases are ignored), and no key or button reads as gone down in it.
  static void ConsumeFrame();
  /// Forgets every touch, key, button, axis and waiting event.
  static void Reset();

 private:
  // The touches' kinds come first (IsTouch).
  enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, ButtonDown, ButtonUp, Axis };
  struct Event {
    Kind kind;
    int fingerId = 0;
    glm::vec2 position{0.0f};
    std::string name;
    float value = 0.0f;
  };
  static void DropEndedTouches();
  static bool IsTouch(const Event& event) { return event.kind <= Kind::Cancel; }
  static bool IsButton(const Event& event) {
    return event.kind == Kind::ButtonDown || event.kind == Kind::ButtonUp;
  }
  static bool Apply(const Event& event);
  static bool ApplyTouch(const Event& event);
  static bool ApplyPress(const Event& event);
  static void ApplyAxis(const Event& event);
  static inline std::vector<Event> events_;
  // Where each finger's touch is in Input::touches_, kept along with it so that an event finds
  // its touch at once however many fingers are down.
  static inline std::unordered_map<int, size_t> places_;
  static inline bool focusLossPending_ = false;
};

}  // namespace engine
