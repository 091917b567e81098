#pragma once

#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>

#include "engine/platform/sdl/SdlAudio.h"

namespace platform_tests {

/// Waits until the audio has made every clip named; false after 10 s.
inline bool WaitUntilMade(engine::sdl::SdlAudio& audio, std::initializer_list<const char*> clips) {
  for (int wait = 0; wait < 2000; ++wait) {
    bool made = true;
    for (const char* clip : clips) made = made && audio.Ready(clip);
    if (made) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace platform_tests
