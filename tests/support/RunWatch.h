#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessBackend.h"

namespace testing_support {

/// What one run of the run scene did, watched frame by frame from its start to its results.
struct RunFigures {
  int frames = 0;
  float distance = 0.0f;
  bool ended = false;  // the results were shown
  int flips = 0;
  int jumps = 0;           // flights that rose more than 0.5 above the ground
  int gradedLandings = 0;  // landings that earned fuel
  int crashes = 0;
  int rockHits = 0;           // rocks met by the hit sensor
  int rockTumbles = 0;        // rock hits not back upright on both wheels within 1 s
  int rockCrashes = 0;        // rocks met by the crash sensor within 60 degrees of upright
  int framesWatched = 0;      // frames with the vehicle on the course
  int framesInView = 0;       // of those, frames with the vehicle and the ground below it in view
  int landingsOutOfView = 0;  // touchdowns with a frame out of view in the 0.3 s before them
  float airSeconds = 0.0f;    // time in the air after the first touchdown
  float lowestY = 0.0f;
  float firstJumpSpeed = 0.0f;  // x speed at the take-off of the first flight that rose high

  /// One line of the figures, for a test's output.
  std::string Line() const;
};

/// Runs the run scene (already loaded in the engine) until its results show or the frame limit
/// is reached, driven by the bot pilot or by nobody, and watches it.
RunFigures WatchRun(engine::Engine& engine, const engine::HeadlessBackend& backend, bool bot,
                    int frameLimit);

}  // namespace testing_support
