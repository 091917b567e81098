#pragma once

#include <exception>
#include <string_view>

namespace engine {

class Component;

/// Reports an error thrown out of a script callback on stderr, naming the script, the
/// callback and the object; repeats of the same report are counted, not printed again.
void ReportCallbackError(const Component& script, std::string_view callback,
                         std::string_view message);

/// Runs a script callback; an exception it throws is reported and the frame goes on.
template <class F>
void Guarded(const Component& script, std::string_view callback, F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    ReportCallbackError(script, callback, error.what());
  } catch (...) {
    ReportCallbackError(script, callback, "unknown exception");
  }
}

/// Total number of errors reported since start-up (tests read it).
int CallbackErrorCount();

}  // namespace engine
