#pragma once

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

/// Touches and keys as scripts read them in a frame.
class Input {
 public:
  /// Number of touches this frame.
  static int touchCount() { return static_cast<int>(touches_.size()); }
  /// This frame's touches, in the order the fingers went down.
  static const std::vector<Touch>& touches() { return touches_; }
  /// Touch number i of this frame.
  static const Touch& GetTouch(int index) { return touches_.at(static_cast<size_t>(index)); }
  /// True while the named key is held; keys go by the names of KeyNames ("left", "space", ...).
  static bool GetKey(std::string_view name) { return held_.contains(std::string(name)); }
  /// True in the frame in which the named key went down.
  static bool GetKeyDown(std::string_view name) { return pressed_.contains(std::string(name)); }
  /// True while any key is held.
  static bool anyKey() { return !held_.empty(); }

 private:
  friend class InputFeed;
  static inline std::vector<Touch> touches_;
  static inline std::set<std::string> held_;
  static inline std::set<std::string> pressed_;
};

/// How backends feed input: events as they come, then one call per frame that turns them into
/// the frame's touches and keys. A finger that goes down and up within one frame is Began in
/// that frame and Ended in the next; a key pressed and released within one frame reads as
/// down in that frame and up in the next.
class InputFeed {
 public:
  static void TouchDown(int fingerId, glm::vec2 position);
  static void TouchMove(int fingerId, glm::vec2 position);
  static void TouchUp(int fingerId, glm::vec2 position);
  static void KeyDown(std::string name);
  static void KeyUp(std::string name);
  /// Ends every touch as Canceled and releases every key (the window lost focus).
  static void CancelAll();
  /// Builds this frame's touches and keys from the events since the last call.
  static void BuildFrame();
  /// Forgets every touch, key and waiting event.
  static void Reset();

 private:
  enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp };
  struct Event {
    Kind kind;
    int fingerId = 0;
    glm::vec2 position{0.0f};
    std::string key;
  };
  static void DropEndedTouches();
  static bool IsKey(const Event& event) {
    return event.kind == Kind::KeyDown || event.kind == Kind::KeyUp;
  }
  static bool Apply(const Event& event);
  static bool ApplyTouch(const Event& event);
  static bool ApplyKey(const Event& event);
  static inline std::vector<Event> events_;
  // Where each finger's touch is in Input::touches_, kept along with it so that an event finds
  // its touch at once however many fingers are down.
  static inline std::unordered_map<int, size_t> places_;
};

}  // namespace engine
