// SPDX-License-Identifier: MIT
// Plays what the reader of recordings accepts of arbitrary text (its records, one a line), as
// --replay does (app/HeadlessReplay), its first frames only: a recording the reader takes must
// play without a crash, an assertion of the physics or undefined behaviour.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/HeadlessReplay.h"
#include "app/RunRecording.h"
#include "app/ScratchFolder.h"
#include "fuzz/RecordLines.h"
#include "scenes/Scenes.h"

namespace {

// Longer recordings play through the same code, only slower.
constexpr size_t kMostPlayedFrames = 300;

// The recording up to its frame `frames`.
void CutAfter(game::RunRecording& run, size_t frames) {
  if (run.frameSeconds.size() <= frames) return;
  run.frameSeconds.resize(frames);
  const auto last = static_cast<int>(frames);
  std::erase_if(run.events, [&](const auto& e) { return e.frame > last; });
  std::erase_if(run.checks, [&](const auto& c) { return c.frame > last; });
}

const engine::SceneRegistry& Scenes() {
  static const engine::SceneRegistry scenes = [] {
    engine::SceneRegistry registry;
    game::RegisterScenes(registry);
    return registry;
  }();
  return scenes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::RunRecording run;
  try {
    run = game::RunRecording::FromRecords(
        fuzz::RecordLines(std::string_view(reinterpret_cast<const char*>(data), size)));
  } catch (const std::invalid_argument&) {
    return 0;
  }
  CutAfter(run, kMostPlayedFrames);
  static const game::ScratchFolder scratch;
  game::ReplayHeadless(run, Scenes(), scratch.path());
  return 0;
}
