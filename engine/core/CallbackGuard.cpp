/*
 * Counts script errors and prints them to stderr, keyed by the full report text, so the same
 * failure on two objects with different names is counted separately. The counters belong to the
 * process, not to one engine.
 */
#include "engine/core/CallbackGuard.h"

#include <iostream>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
constexpr int kRepeatsShown = 3;
std::map<std::string, int> reportsSeen;
int errorCount = 0;
}  // namespace

void ReportCallbackError(const Component& script, std::string_view callback,
                         std::string_view message) {
  ++errorCount;
  std::string report = std::string(script.TypeName()) + "." + std::string(callback) + " on '" +
                       script.gameObject().name() + "': " + std::string(message);
  const int seen = ++reportsSeen[report];
  if (seen <= kRepeatsShown) std::cerr << "error: " << report << "\n";
  // The third report is followed by this notice; from the fourth on, only the counts rise.
  if (seen == kRepeatsShown) std::cerr << "error: (further repeats of this error not shown)\n";
}

int CallbackErrorCount() {
  return errorCount;
}

}  // namespace engine
