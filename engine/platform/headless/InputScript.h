#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

/// Input events by frame, read from text: one event a line, "FRAME down|move|up ID X Y",
/// "FRAME key-down|key-up NAME" with NAME one of KeyNames (the rest of the line, as in
/// "key-down left shift"), "FRAME pad-down|pad-up BUTTON" and "FRAME pad-axis AXIS VALUE" with
/// the names of GamepadNames and a VALUE from -1 to 1, or "FRAME focus-lost"; frames count from
/// 1; '#' starts a comment.
class InputScript {
 public:
  struct Event {
    enum class Kind {
      Down,
      Move,
      Up,
      Cancel,
      KeyDown,
      KeyUp,
      ButtonDown,
      ButtonUp,
      Axis,
      FocusLost,
      CancelAll
    };
    Kind kind = Kind::Down;
    int fingerId = 0;
    glm::vec2 position{0.0f};
    /// The key, button or axis.
    std::string key;
    /// Where the axis moved to.
    float value = 0.0f;
  };

  /// Script files read at most: a scripted five-minute run takes a few KB.
  static constexpr std::size_t kMostFileBytes = 16 << 20;

  /// Parses a script; throws std::invalid_argument naming the line of a mistake.
  static InputScript Parse(std::string_view text);
  /// Adds an event for a frame.
  void Add(int frame, Event event) { events_[frame].push_back(std::move(event)); }
  /// Hands the events of a frame to InputFeed, in the order they were given.
  void Feed(int frame) const;
  /// Last frame with an event (0 when empty).
  int lastFrame() const { return events_.empty() ? 0 : events_.rbegin()->first; }

 private:
  std::map<int, std::vector<Event>> events_;
};

}  // namespace engine
