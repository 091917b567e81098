#pragma once

#include <string>

#include "engine/platform/headless/HeadlessBackend.h"

namespace engine {
class Engine;
}

namespace game {

/// Watches a headless run frame by frame and tells what it did: how far the vehicle went,
/// its score, the flips, graded landings, targets and crashes (told by the sounds the run
/// played), the sections placed and the fuel left.
class RunSummary {
 public:
  explicit RunSummary(const engine::HeadlessBackend& backend) : backend_(backend) {}
  /// Called after every frame.
  void Observe(engine::Engine& engine);
  /// "frames=N scene=NAME" and, in a run, its key=value pairs.
  std::string Line(engine::Engine& engine) const;

 private:
  const engine::HeadlessBackend& backend_;
  int sectionsPlaced_ = 0;
  bool wasPlaced_ = false;
};

}  // namespace game
