#pragma once

#include <list>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;

/// Timed work of the scripts: invokes by method name and coroutine waits, on game time or real
/// time, run once a frame after Update.
class Scheduler {
 public:
  /// Schedules a method call; a period of 0 or less means once.
  void AddInvoke(Behaviour& owner, std::string method, double delay, double period, bool realtime);
  /// Drops every invoke of the script.
  void CancelInvokes(const Behaviour* owner);
  /// Takes a coroutine that has run to its first wait (or its end).
  void AddCoroutine(Behaviour& owner, Coroutine routine);
  /// Ends every coroutine of the script.
  void StopCoroutines(const Behaviour* owner);
  /// Runs what is due at the given game and real times. What is scheduled while running waits
  /// for the next call; a repeating invoke runs at most once per call.
  void RunDue(double gameTime, double realTime);
  /// Forgets work whose script has been destroyed.
  void DropDestroyed();
  /// Number of invokes and coroutines waiting.
  size_t pendingCount() const { return invokes_.size() + coroutines_.size(); }

 private:
  struct Invocation {
    int id;
    Ref<Behaviour> owner;
    const Behaviour* key;
    std::string method;
    double due;
    double period;
    bool realtime;
  };
  struct Routine {
    Ref<Behaviour> owner;
    const Behaviour* key;
    Coroutine coroutine;
    bool stopped = false;
  };
  void RunInvokes(double gameTime, double realTime);
  void Call(const Invocation& due);
  void RunCoroutines(double gameTime, double realTime);

  int nextId_ = 1;
  std::vector<Invocation> invokes_;
  // A list, so that a coroutine can start or stop others while it runs.
  std::list<Routine> coroutines_;
};

}  // namespace engine
