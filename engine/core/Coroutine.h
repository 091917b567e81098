#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

/// A script's coroutine: a function that uses co_await WaitForSeconds{...} and is resumed by the
/// scheduler on the main loop. Start one with Behaviour::StartCoroutine.
class Coroutine {
 public:
  struct promise_type {
    /// Game time (or real time) at which the coroutine wants to go on.
    double wakeAt = 0.0;
    bool realtime = false;
    std::exception_ptr exception;

    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Coroutine& operator=(Coroutine&& other) noexcept;
  ~Coroutine();

  /// Runs the coroutine until its next wait or its end; rethrows what it threw.
  void Resume();
  /// True once the coroutine has run to its end.
  bool done() const { return !handle_ || handle_.done(); }
  /// Game or real time at which the coroutine's current wait ends.
  double wakeAt() const { return handle_.promise().wakeAt; }
  bool realtime() const { return handle_.promise().realtime; }

 private:
  explicit Coroutine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

/// Suspends a coroutine for a number of seconds of game time (halted by a time scale of 0).
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

/// Suspends a coroutine for a number of seconds of real time (goes on while paused).
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
