#pragma once

#include <memory>

#include "tests/support/GameFixture.h"

namespace testing_support {

/// The game fixture with a way to run frames of another length than 1/60 s, for rules that
/// depend on the frame time.
class FrameLengthFixture : public GameFixture {
 protected:
  /// Starts a new engine on the same data folder whose frames last the given seconds.
  void RestartWithFrameSeconds(double seconds) {
    engine_.reset();
    engine::Engine::Options options;
    options.fixedFrameSeconds = seconds;
    options.dataDir = dataDir_;
    engine_ = std::make_unique<engine::Engine>(backend_, scenes_, options);
  }
};

}  // namespace testing_support
