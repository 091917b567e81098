/*
 * Holds delayed method calls and coroutines until their clock, game or real, reaches the due time.
 * RunDue is the frame's entry point: it sweeps out dead entries, runs invokes, then coroutines,
 * and sweeps again. Each script call goes through Guarded, and owners are held by Ref, so a script
 * destroyed earlier in the same pass is skipped.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <iostream>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void Scheduler::AddInvoke(Behaviour& owner, std::string method, double delay, double period,
                          bool realtime) {
  // The due time is absolute on the chosen clock, so RunInvokes must compare it with that same
  // clock.
  const double now = realtime ? Time::realtimeSinceStartup() : Time::time();
  invokes_.push_back(
      {nextId_++, Ref<Behaviour>(owner), &owner, std::move(method), now + delay, period, realtime});
}

void Scheduler::CancelInvokes(const Behaviour* owner) {
  // Compares the raw key because the Ref reads as null once its script is destroyed; the key is
  // never dereferenced.
  std::erase_if(invokes_, [&](const Invocation& entry) { return entry.key == owner; });
}

void Scheduler::AddCoroutine(Behaviour& owner, Coroutine routine) {
  coroutines_.push_back({Ref<Behaviour>(owner), &owner, std::move(routine)});
}

void Scheduler::StopCoroutines(const Behaviour* owner) {
  // Marked only: the coroutine asking for this may be the one running now.
  for (Routine& entry : coroutines_) {
    if (entry.key == owner) entry.stopped = true;
  }
}

void Scheduler::RunDue(double gameTime, double realTime) {
  DropDestroyed();
  RunInvokes(gameTime, realTime);
  RunCoroutines(gameTime, realTime);
  DropDestroyed();
}

void Scheduler::DropDestroyed() {
  std::erase_if(invokes_, [](const Invocation& entry) { return !entry.owner; });
  std::erase_if(coroutines_, [](const Routine& entry) {
    return !entry.owner || entry.stopped || entry.coroutine.done();
  });
}

void Scheduler::RunInvokes(double gameTime, double realTime) {
  // Take what is due first, so that calls adding or cancelling invokes change nothing here;
  // what they add waits for the next frame.
  std::vector<Invocation> due;
  for (Invocation& entry : invokes_) {
    const double now = entry.realtime ? realTime : gameTime;
    if (now < entry.due) continue;
    due.push_back(entry);
    // Advances from the old due time, not from now, so the rhythm does not drift. With due 1.0,
    // period 0.5 and now 2.2, it runs once and is next due at 1.5, catching up by one run per
    // call.
    entry.due += entry.period;
  }
  // One-shot entries leave before any call is made; the copies in due keep the method name and
  // owner usable while calls change invokes_.
  std::erase_if(invokes_, [&](const Invocation& entry) {
    return entry.period <= 0.0 && std::any_of(due.begin(), due.end(), [&](const Invocation& d) {
             return d.id == entry.id;
           });
  });
  for (const Invocation& entry : due) Call(entry);
}

void Scheduler::Call(const Invocation& due) {
  Behaviour* owner = due.owner.get();
  if (!owner) return;
  // Starts true so that a method that throws before returning is not reported as missing.
  bool found = true;
  Guarded(*owner, due.method, [&] { found = owner->CallMethod(due.method); });
  if (found) return;
  std::cerr << "error: Invoke of '" << due.method << "': no such method on " << owner->TypeName()
            << " of '" << owner->gameObject().name() << "'\n";
  // Drops a repeating entry too, so a wrong name is reported once and not every period.
  std::erase_if(invokes_, [&](const Invocation& entry) { return entry.id == due.id; });
}

void Scheduler::RunCoroutines(double gameTime, double realTime) {
  // Coroutines started while this runs are appended and not reached by the count.
  auto entry = coroutines_.begin();
  // The iterator relies on no entry being erased during the walk: StopCoroutines only marks, and
  // RunDue sweeps afterwards.
  for (size_t n = coroutines_.size(); n > 0; --n, ++entry) {
    if (!entry->owner || entry->stopped || entry->coroutine.done()) continue;
    const double now = entry->coroutine.realtime() ? realTime : gameTime;
    if (now < entry->coroutine.wakeAt()) continue;
    Guarded(*entry->owner, "coroutine", [&] { entry->coroutine.Resume(); });
  }
}

}  // namespace engine
