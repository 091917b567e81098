/*
 * Turns input events into the state that Input shows scripts for a frame. Events are queued as
 * they arrive, with a line of text to the watcher if there is one, and change nothing until
 * BuildFrame applies them in order. An event that would hide an earlier change of the same frame
 * stays queued, so short taps are not lost. places_ maps a finger to its index in Input::touches_,
 * and the two must change together.
 */
#include "engine/input/InputFeed.h"

#include <unordered_set>
#include <utility>

#include "engine/core/NumberText.h"

namespace engine {

void InputFeed::TouchDown(int fingerId, glm::vec2 position) {
  TellTouch("down", fingerId, position);
  events_.push_back({Kind::Down, fingerId, position, {}});
}

void InputFeed::TouchMove(int fingerId, glm::vec2 position) {
  TellTouch("move", fingerId, position);
  events_.push_back({Kind::Move, fingerId, position, {}});
}

void InputFeed::TouchUp(int fingerId, glm::vec2 position) {
  TellTouch("up", fingerId, position);
  events_.push_back({Kind::Up, fingerId, position, {}});
}

void InputFeed::TouchCancel(int fingerId, glm::vec2 position) {
  TellTouch("cancel", fingerId, position);
  events_.push_back({Kind::Cancel, fingerId, position, {}});
}

void InputFeed::KeyDown(std::string name) {
  // Told first, because the next statement moves the name away.
  Tell("key-down " + name);
  events_.push_back({Kind::KeyDown, 0, {}, std::move(name)});
}

void InputFeed::KeyUp(std::string name) {
  Tell("key-up " + name);
  events_.push_back({Kind::KeyUp, 0, {}, std::move(name)});
}

void InputFeed::ButtonDown(std::string name) {
  Tell("pad-down " + name);
  events_.push_back({Kind::ButtonDown, 0, {}, std::move(name)});
}

void InputFeed::ButtonUp(std::string name) {
  Tell("pad-up " + name);
  events_.push_back({Kind::ButtonUp, 0, {}, std::move(name)});
}

void InputFeed::AxisMove(std::string name, float value) {
  Tell("pad-axis " + name + " " + ExactText(value));
  events_.push_back({Kind::Axis, 0, {}, std::move(name), value});
}

std::function<void(const std::string& line)> InputFeed::Watch(
    std::function<void(const std::string& line)> watcher) {
  // Gives back the previous watcher, so that the caller can restore it.
  return std::exchange(watcher_, std::move(watcher));
}

void InputFeed::Tell(const std::string& line) {
  if (watcher_ && !quiet_) watcher_(line);
}

void InputFeed::TellTouch(const char* verb, int fingerId, glm::vec2 position) {
  // Tested here as well as in Tell, to spare building the text when nobody would get it.
  if (!watcher_ || quiet_) return;
  Tell(std::string(verb) + " " + std::to_string(fingerId) + " " + ExactText(position.x) + " " +
       ExactText(position.y));
}

void InputFeed::CancelAll() {
  // Told before the guard exists: the watcher gets this one line, not the releases that follow
  // from it.
  Tell("cancel-all");
  const Untold untold;
  // Fingers, keys, buttons and axes that are down or away from rest, or are getting there in
  // events not yet taken in.
  std::vector<std::pair<int, glm::vec2>> fingers;
  // Everything is copied before the first release is queued, since queuing appends to the events_
  // walked below.
  for (const Touch& touch : Input::touches_) fingers.emplace_back(touch.fingerId, touch.position);
  std::set<std::string, std::less<>> keys = Input::keys_.held;
  std::set<std::string, std::less<>> buttons = Input::buttons_.held;
  std::set<std::string, std::less<>> axes;
  for (const auto& axis : Input::axes_) axes.insert(axis.first);
  for (const Event& event : events_) {
    if (event.kind == Kind::Down) fingers.emplace_back(event.fingerId, event.position);
    if (event.kind == Kind::KeyDown) keys.insert(event.name);
    if (event.kind == Kind::ButtonDown) buttons.insert(event.name);
    if (event.kind == Kind::Axis) axes.insert(event.name);
  }
  std::unordered_set<int> cancelled;
  for (const auto& [finger, position] : fingers) {
    // A finger can be listed twice, as a present touch and in a waiting Down. One cancel is
    // enough, as it is queued behind all its other events.
    if (cancelled.insert(finger).second) TouchCancel(finger, position);
  }
  for (const std::string& key : keys) KeyUp(key);
  for (const std::string& button : buttons) ButtonUp(button);
  for (const std::string& axis : axes) AxisMove(axis, 0.0f);
}

void InputFeed::LoseFocus() {
  Tell("focus-lost");
  {
    const Untold untold;
    CancelAll();
  }
  // Held until the next BuildFrame, so that scripts see the loss in the frame that starts taking
  // in the releases.
  focusLossPending_ = true;
}

// Touches vanish here without an Ended or Canceled phase, and waiting events are dropped.
void InputFeed::Reset() {
  events_.clear();
  Input::touches_.clear();
  places_.clear();
  Input::keys_ = {};
  Input::buttons_ = {};
  Input::axes_.clear();
  Input::focusLost_ = focusLossPending_ = false;
}

void InputFeed::BuildFrame() {
  // Last frame's endings and presses are cleared before any event is applied, which is what lets
  // the events held back by them through now.
  DropEndedTouches();
  Input::keys_.pressed.clear();
  Input::buttons_.pressed.clear();
  Input::focusLost_ = std::exchange(focusLossPending_, false);

  // An event that would undo a change made earlier in this frame waits for the next frame,
  // and so do the later events of the same finger, key or button.
  std::vector<Event> waiting;
  std::unordered_set<int> waitingFingers;
  // The bool tells buttons from keys, so that a key and a button of the same name do not hold each
  // other back.
  std::set<std::pair<bool, std::string>> waitingPresses;
  for (const Event& event : events_) {
    const bool touch = IsTouch(event);
    const bool blocked = touch ? waitingFingers.contains(event.fingerId)
                               : waitingPresses.contains({IsButton(event), event.name});
    // With Down and Up of one finger queued together, Down applies and Up waits; next frame the
    // touch is Stationary and Up ends it. The blocked test comes first, so that nothing overtakes
    // a waiting event of its own finger or name.
    if (blocked || !Apply(event)) {
      waiting.push_back(event);
      if (touch) {
        waitingFingers.insert(event.fingerId);
      } else {
        waitingPresses.insert({IsButton(event), event.name});
      }
    }
  }
  events_ = std::move(waiting);
}

// Held keys, axes and queued events stay. A finger still down loses its touch, so its later moves
// and release are ignored until it goes down again.
void InputFeed::ConsumeFrame() {
  Input::touches_.clear();
  places_.clear();
  Input::keys_.pressed.clear();
  Input::buttons_.pressed.clear();
}

// Touches that ended last frame go; the others stay, in their order, Stationary until an event
// of this frame moves them.
void InputFeed::DropEndedTouches() {
  auto& touches = Input::touches_;
  size_t kept = 0;
  for (size_t place = 0; place < touches.size(); ++place) {
    Touch& touch = touches[place];
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      places_.erase(touch.fingerId);
      continue;
    }
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = glm::vec2(0.0f);
    // Closes the gaps in place: with finger 5 ended at 0 and finger 7 at 1, finger 7 moves to 0
    // and its entry in places_ follows.
    if (place != kept) {
      places_[touch.fingerId] = kept;
      touches[kept] = touch;
    }
    ++kept;
  }
  touches.resize(kept);
}

bool InputFeed::Apply(const Event& event) {
  if (IsTouch(event)) return ApplyTouch(event);
  if (event.kind == Kind::Axis) {
    ApplyAxis(event);
    return true;
  }
  return ApplyPress(event);
}

bool InputFeed::ApplyTouch(const Event& event) {
  auto& touches = Input::touches_;
  const auto found = places_.find(event.fingerId);
  Touch* touch = found == places_.end() ? nullptr : &touches[found->second];
  const bool present = touch != nullptr;
  const bool ended =
      present && (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled);
  switch (event.kind) {
    case Kind::Down:
      // The same finger is down again in the frame its last touch ended; waiting lets scripts see
      // that ending.
      if (ended) return false;
      if (!present) {
        places_.emplace(event.fingerId, touches.size());
        touches.push_back({event.fingerId, event.position, {}, TouchPhase::Began});
        return true;
      }
      // A second Down of a finger already present counts as a move.
      [[fallthrough]];
    case Kind::Move:
      if (!present || ended) return true;
      // Summed over the frame: moves from 10 to 14 to 20 give 4 + 6 = 10.
      touch->deltaPosition += event.position - touch->position;
      touch->position = event.position;
      // Began outlasts moves in its frame, or scripts would miss the start.
      if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
      return true;
    case Kind::Up:
    case Kind::Cancel:
      if (!present || ended) return true;
      if (touch->phase == TouchPhase::Began) return false;
      touch->deltaPosition += event.position - touch->position;
      touch->position = event.position;
      touch->phase = event.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    default:
      return true;
  }
}

bool InputFeed::ApplyPress(const Event& event) {
  Input::Presses& presses = IsButton(event) ? Input::buttons_ : Input::keys_;
  if (event.kind == Kind::KeyDown || event.kind == Kind::ButtonDown) {
    // A repeated down of something held is not a new press.
    if (presses.held.contains(event.name)) return true;
    presses.held.insert(event.name);
    presses.pressed.insert(event.name);
    return true;
  }
  // Pressed in this same frame: the release waits, so that the press is seen as held for a frame.
  if (presses.pressed.contains(event.name)) return false;
  presses.held.erase(event.name);
  return true;
}

// Axis events never wait, so the last value in a frame wins. Only axes away from rest keep an
// entry.
void InputFeed::ApplyAxis(const Event& event) {
  if (event.value == 0.0f) {
    Input::axes_.erase(event.name);
  } else {
    Input::axes_.insert_or_assign(event.name, event.value);
  }
}

}  // namespace engine
