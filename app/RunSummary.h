#pragma once

#include <sstream>
#include <string>

#include "engine/platform/headless/HeadlessBackend.h"

namespace engine {
class Engine;
}

namespace game {

/// Watches a headless run frame by frame and tells what it did: how far the vehicle went,
/// its score, the flips, graded landings, targets and crashes (told by the sounds the run
/// played), the sections placed and the fuel left. Every count is of the run scene loaded
/// last: a retry starts them afresh.
class RunSummary {
 public:
  /// A replay counts the frames its recorded run was preceded by, so that its line reads as
  /// the recorded run's.
  explicit RunSummary(const engine::HeadlessBackend& backend, int framesBefore = 0)
      : backend_(backend), framesBefore_(framesBefore) {}
  /// Called after every frame.
  void Observe(engine::Engine& engine);
  /// "frames=N scene=NAME", in a run its key=value pairs, and "best=B": the best score held.
  std::string Line(engine::Engine& engine) const;

 private:
  void AddRunPairs(std::ostringstream& line, engine::Engine& engine) const;
  void StartRun(int runId);
  int CountSounds(bool (*match)(const std::string&)) const;

  const engine::HeadlessBackend& backend_;
  int framesBefore_;
  /// The object of the watched run's section recycler: a new one is a new run.
  int runId_ = 0;
  /// The backend's frame in which the watched run began.
  int firstFrame_ = 0;
  int sectionsPlaced_ = 0;
  bool wasPlaced_ = false;
};

}  // namespace game
