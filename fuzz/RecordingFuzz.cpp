// SPDX-License-Identifier: MIT
// Feeds arbitrary text to the reader of recordings as its records, one a line (the integrity
// line, which guards a file, would keep the mutations out of the body), and checks that it
// refuses with std::invalid_argument alone, within its bounds, and that what it reads writes
// back to records it reads alike.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/RecordingLimits.h"
#include "app/RunRecording.h"
#include "fuzz/RecordLines.h"

namespace {

bool WithinBounds(const game::RunRecording& run) {
  using namespace game::RecordingLimits;
  return !run.frameSeconds.empty() && std::ssize(run.frameSeconds) <= kMostFrames &&
         std::ssize(run.events) <= kMostEvents && std::ssize(run.poses) <= kMostPoses &&
         std::ssize(run.checks) <= kMostChecks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> records =
      fuzz::RecordLines(std::string_view(reinterpret_cast<const char*>(data), size));
  game::RunRecording run;
  try {
    run = game::RunRecording::FromRecords(records);
  } catch (const std::invalid_argument&) {
    return 0;  // refused with a message: what a bad recording should give
  }
  if (!WithinBounds(run)) std::abort();
  const game::RunRecording again = game::RunRecording::FromRecords(run.Records());
  if (again.Records() != run.Records()) std::abort();
  return 0;
}
