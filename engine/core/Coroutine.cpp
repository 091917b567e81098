/*
 * Owns a coroutine's frame and moves it along: Resume runs it to its next wait, where the awaiter
 * leaves a wake-up time and the choice of clock in the promise.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Time.h"

namespace engine {

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    // Emptying the source leaves a single owner, so the frame is destroyed once.
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (handle_) handle_.destroy();
}

void Coroutine::Resume() {
  if (done()) return;
  handle_.resume();
  // Taking the exception out of the promise keeps it from being thrown twice.
  if (auto error = std::exchange(handle_.promise().exception, nullptr)) {
    std::rethrow_exception(error);
  }
}

void WaitForSeconds::await_suspend(Coroutine::Handle handle) const noexcept {
  handle.promise().wakeAt = Time::time() + seconds;
  handle.promise().realtime = false;
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle handle) const noexcept {
  handle.promise().wakeAt = Time::realtimeSinceStartup() + seconds;
  handle.promise().realtime = true;
}

}  // namespace engine
