#include "engine/input/Input.h"

#include <unordered_set>

namespace engine {

void InputFeed::TouchDown(int fingerId, glm::vec2 position) {
  events_.push_back({Kind::Down, fingerId, position, {}});
}

void InputFeed::TouchMove(int fingerId, glm::vec2 position) {
  events_.push_back({Kind::Move, fingerId, position, {}});
}

void InputFeed::TouchUp(int fingerId, glm::vec2 position) {
  events_.push_back({Kind::Up, fingerId, position, {}});
}

void InputFeed::KeyDown(std::string name) {
  events_.push_back({Kind::KeyDown, 0, {}, name});
}

void InputFeed::KeyUp(std::string name) {
  events_.push_back({Kind::KeyUp, 0, {}, name});
}

void InputFeed::CancelAll() {
  // Fingers and keys that are down, or are going down in events not yet taken in.
  std::vector<std::pair<int, glm::vec2>> fingers;
  std::set<std::string> keys = Input::held_;
  for (const Touch& touch : Input::touches_) fingers.emplace_back(touch.fingerId, touch.position);
  for (const Event& event : events_) {
    if (event.kind == Kind::Down) fingers.emplace_back(event.fingerId, event.position);
    if (event.kind == Kind::KeyDown) keys.insert(event.key);
  }
  std::unordered_set<int> cancelled;
  for (const auto& [finger, position] : fingers) {
    if (cancelled.insert(finger).second) events_.push_back({Kind::Cancel, finger, position, {}});
  }
  for (const std::string& key : keys) events_.push_back({Kind::KeyUp, 0, {}, key});
}

void InputFeed::Reset() {
  events_.clear();
  Input::touches_.clear();
  places_.clear();
  Input::held_.clear();
  Input::pressed_.clear();
}

void InputFeed::BuildFrame() {
  DropEndedTouches();
  Input::pressed_.clear();

  // An event that would undo a change made earlier in this frame waits for the next frame,
  // and so do the later events of the same finger or key.
  std::vector<Event> waiting;
  std::unordered_set<int> waitingFingers;
  std::set<std::string> waitingKeys;
  for (const Event& event : events_) {
    const bool isKey = IsKey(event);
    const bool blocked =
        isKey ? waitingKeys.contains(event.key) : waitingFingers.contains(event.fingerId);
    if (blocked || !Apply(event)) {
      waiting.push_back(event);
      if (isKey) {
        waitingKeys.insert(event.key);
      } else {
        waitingFingers.insert(event.fingerId);
      }
    }
  }
  events_ = std::move(waiting);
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
    if (place != kept) {
      places_[touch.fingerId] = kept;
      touches[kept] = touch;
    }
    ++kept;
  }
  touches.resize(kept);
}

bool InputFeed::Apply(const Event& event) {
  return IsKey(event) ? ApplyKey(event) : ApplyTouch(event);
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
      if (ended) return false;
      if (!present) {
        places_.emplace(event.fingerId, touches.size());
        touches.push_back({event.fingerId, event.position, {}, TouchPhase::Began});
        return true;
      }
      [[fallthrough]];
    case Kind::Move:
      if (!present || ended) return true;
      touch->deltaPosition += event.position - touch->position;
      touch->position = event.position;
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

bool InputFeed::ApplyKey(const Event& event) {
  if (event.kind == Kind::KeyDown) {
    if (Input::held_.contains(event.key)) return true;
    Input::held_.insert(event.key);
    Input::pressed_.insert(event.key);
    return true;
  }
  if (Input::pressed_.contains(event.key)) return false;
  Input::held_.erase(event.key);
  return true;
}

}  // namespace engine
