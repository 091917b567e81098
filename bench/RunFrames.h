#pragma once

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/RenderList.h"

namespace bench {

/// A headless engine with the game's scenes, at 60 frames a second unless told otherwise, its
/// data in a temporary folder.
class HeadlessGame {
 public:
  explicit HeadlessGame(uint32_t seed, int fps = 60);
  engine::Engine& engine() { return engine_; }
  const engine::HeadlessBackend& backend() const { return backend_; }
  /// Builds every frame's render list, for a reader of the backend's last frame.
  void KeepFrames() { backend_.KeepFrames(); }

 private:
  engine::SceneRegistry scenes_;
  engine::HeadlessBackend backend_;
  engine::Engine engine_;
};

/// The frame the run scene draws ten seconds into a bot-driven run (made once, then kept).
engine::RenderList RunSceneFrame();
/// The first frame of that run, its camera closest in (made once, then kept).
engine::RenderList RunSceneFirstFrame();

}  // namespace bench
