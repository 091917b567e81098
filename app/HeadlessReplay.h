// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

#include "app/RunRecording.h"
#include "engine/core/SceneRegistry.h"

namespace game {

/// What playing a recording headless came to.
struct ReplayOutcome {
  /// The summary line of the run as the replay ended it (RunSummary).
  std::string summary;
  /// The run's frame at which the replay was found to have left the recorded run; 0 when it
  /// followed it to the end.
  int leftRunAt = 0;
};

/// Plays a recording headless to the end of its run (Replayer::Ending::Results), with no
/// leaderboard and its settings in `dataDir`, which nothing else may use. Throws
/// std::invalid_argument when the recording's events or values are not well formed.
ReplayOutcome ReplayHeadless(const RunRecording& run, const engine::SceneRegistry& scenes,
                             const std::filesystem::path& dataDir);

}  // namespace game
