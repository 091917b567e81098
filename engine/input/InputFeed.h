#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"

namespace engine {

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
  /// Events fed since the frame was last built.
  static size_t pendingEvents() { return events_.size(); }
  /// Forgets the events fed after the first `count` of those waiting (a replay drops what the
  /// player does in its window).
  static void DropEventsAfter(size_t count) {
    if (count < events_.size()) events_.resize(count);
  }
  /// Hears of every event fed from outside the scripts, as a line of scripted input without
  /// its frame ("down 0 12.5 30", "key-down left", "focus-lost"); the fingers scripts put down
  /// through Input are not told. An empty watcher stops it. Returns the watcher it replaces.
  static std::function<void(const std::string& line)> Watch(
      std::function<void(const std::string& line)> watcher);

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
  static void Tell(const std::string& line);
  static void TellTouch(const char* verb, int fingerId, glm::vec2 position);
  // While one lives, events fed are not told to the watcher: Input puts the scripts' own
  // fingers down with one (a replay has the scripts make them again), a cancel its releases.
  class Untold {
   public:
    Untold() : wasQuiet_(std::exchange(quiet_, true)) {}
    ~Untold() { quiet_ = wasQuiet_; }
    Untold(const Untold&) = delete;
    Untold& operator=(const Untold&) = delete;

   private:
    bool wasQuiet_;
  };
  friend class Input;
  static inline std::vector<Event> events_;
  // Where each finger's touch is in Input::touches_, kept along with it so that an event finds
  // its touch at once however many fingers are down.
  static inline std::unordered_map<int, size_t> places_;
  static inline bool focusLossPending_ = false;
  static inline std::function<void(const std::string&)> watcher_;
  // Set while events are fed that the watcher is not told of (a script's finger, the releases
  // a cancel makes).
  static inline bool quiet_ = false;
};

}  // namespace engine
