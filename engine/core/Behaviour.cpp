/*
 * Connects a script to the engine's scheduler: callbacks are stored here under a name, while timed
 * calls and unfinished coroutines are handed over together with the script that owns them.
 * Switching the object off stops its coroutines but leaves its invokes pending; destroying it ends
 * both.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void Behaviour::Invoke(std::string_view method, float delay) {
  Engine::Current().scheduler().AddInvoke(*this, std::string(method), delay, 0.0, false);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float period) {
  Engine::Current().scheduler().AddInvoke(*this, std::string(method), delay, period, false);
}

void Behaviour::InvokeRepeatingRealtime(std::string_view method, float delay, float period) {
  Engine::Current().scheduler().AddInvoke(*this, std::string(method), delay, period, true);
}

void Behaviour::CancelInvoke() {
  Engine::Current().scheduler().CancelInvokes(this);
}

void Behaviour::StartCoroutine(Coroutine routine) {
  // The first stretch runs inside this call. A routine that ends without waiting never reaches the
  // scheduler, and one that throws here passes its exception to the caller.
  routine.Resume();
  if (!routine.done()) Engine::Current().scheduler().AddCoroutine(*this, std::move(routine));
}

bool Behaviour::CallMethod(std::string_view name) {
  // Searches in registration order, so the first entry wins when a name is registered twice.
  auto found = std::find_if(methods_.begin(), methods_.end(),
                            [&](const auto& entry) { return entry.first == name; });
  if (found == methods_.end()) return false;
  found->second();
  return true;
}

void Behaviour::RegisterMethod(std::string name, std::function<void()> method) {
  methods_.emplace_back(std::move(name), std::move(method));
}

void Behaviour::OnActiveChanged(bool active) {
  if (!active && Engine::HasCurrent()) Engine::Current().scheduler().StopCoroutines(this);
}

void Behaviour::OnDestroy() {
  if (!Engine::HasCurrent()) return;
  Engine::Current().scheduler().CancelInvokes(this);
  Engine::Current().scheduler().StopCoroutines(this);
}

}  // namespace engine
