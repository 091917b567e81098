// SPDX-License-Identifier: MIT
// Plays recordings headless, each to the end of its run, and prints each one's summary line:
// the program that checks a recording plays alike in a build, the browser's among them (run by
// Node), and that the score server runs to check a submitted run.
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/HeadlessReplay.h"
#include "app/RunRecording.h"
#include "app/ScratchFolder.h"
#include "scenes/Scenes.h"

namespace {

constexpr int kLeftItsRun = 1;
constexpr int kCannotPlay = 2;

// Prints "FILE SUMMARY", or why the file cannot be played; the exit status it comes to.
int Check(const std::string& file, const engine::SceneRegistry& scenes) {
  try {
    const game::RunRecording run = game::RunRecording::Read(file);
    const game::ScratchFolder scratch;
    const game::ReplayOutcome outcome = game::ReplayHeadless(run, scenes, scratch.path());
    std::cout << file << " " << outcome.summary << std::endl;
    return outcome.leftRunAt ? kLeftItsRun : 0;
  } catch (const std::exception& refused) {
    std::cerr << "rocket-run-replay: " << refused.what() << "\n";
    return kCannotPlay;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "Usage: rocket-run-replay RECORDING...\n"
              << "Plays each recording headless to the end of its run and prints its summary;\n"
              << "exits 1 when one left its recorded run, 2 when one cannot be played.\n";
    return kCannotPlay;
  }
  engine::SceneRegistry scenes;
  game::RegisterScenes(scenes);
  int status = 0;
  for (int i = 1; i < argc; ++i) status = std::max(status, Check(argv[i], scenes));
  return status;
}
