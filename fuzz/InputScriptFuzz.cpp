// Feeds arbitrary text to the reader of scripted input (--input FILE) and plays what it reads
// into the input layer frame by frame, as a headless run does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/headless/InputScript.h"

namespace {

// Longer scripts are only read: playing them goes through the same code, only slower.
constexpr int kMaxPlayedFrames = 600;

using Phases = std::map<int, engine::TouchPhase>;

bool Over(engine::TouchPhase phase) {
  return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

// The phase of each finger's touch this frame; false when a finger has two touches.
bool ReadPhases(Phases& phases) {
  phases.clear();
  for (const engine::Touch& touch : engine::Input::touches()) {
    if (!phases.emplace(touch.fingerId, touch.phase).second) return false;
  }
  return true;
}

// A touch is Began in the frame its finger goes down, and stays until it is Ended or Canceled.
bool FollowsOn(const Phases& before, const Phases& now) {
  for (const auto& [finger, phase] : now) {
    const auto was = before.find(finger);
    const bool isNew = was == before.end() || Over(was->second);
    if (isNew != (phase == engine::TouchPhase::Began)) return false;
  }
  for (const auto& [finger, phase] : before) {
    if (!Over(phase) && !now.contains(finger)) return false;
  }
  return true;
}

// A key that went down this frame is held.
bool KeysConsistent() {
  for (const char* key : {"left", "right", "space", "escape", "f11", "a"}) {
    if (engine::Input::GetKeyDown(key) && !engine::Input::GetKey(key)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::InputScript script;
  try {
    script =
        engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::invalid_argument&) {
    // A mistake in the script, named by its line: what a bad file should give.
    return 0;
  }
  if (script.lastFrame() > kMaxPlayedFrames) return 0;
  engine::InputFeed::Reset();
  Phases before, now;
  for (int frame = 1; frame <= script.lastFrame(); ++frame) {
    script.Feed(frame);
    engine::InputFeed::BuildFrame();
    if (!ReadPhases(now) || !FollowsOn(before, now) || !KeysConsistent()) std::abort();
    before.swap(now);
  }
  return 0;
}
