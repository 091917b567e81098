// SPDX-License-Identifier: MIT
// Records a run on a clock of uneven frame times, as a window's are (about 60 a second, each a
// whole number of microseconds, with a long frame now and then), driven by scripted input: the
// golden recordings of touches that tools/golden/make.sh makes. The program itself runs
// headless on a fixed frame time, and a window's frame times are whatever the machine gives.
// Usage: record-jittered SEED FRAMES INPUT_FILE RECORDING; prints the run's summary line.
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "app/BestRunFile.h"
#include "app/RunRecorder.h"
#include "app/RunSummary.h"
#include "app/ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/platform/headless/InputScript.h"
#include "engine/services/LeaderboardService.h"
#include "scenes/Scenes.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"

namespace {

// 16.7 ms give or take 1.5, and one frame in about 150 two or three times as long.
class JitteredBackend : public engine::HeadlessBackend {
 public:
  explicit JitteredBackend(uint32_t seed) : random_(seed) {}
  double FrameSeconds() override {
    const bool hitch = random_() % 150 == 0;
    const auto micros = hitch ? 33000 + random_() % 17000 : 15167 + random_() % 3000;
    return static_cast<double>(micros) / 1e6;
  }

 private:
  std::mt19937 random_;
};

std::string ReadText(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) throw std::runtime_error("cannot read " + file);
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "Usage: record-jittered SEED FRAMES INPUT_FILE RECORDING\n";
    return 2;
  }
  const auto seed = static_cast<uint32_t>(std::stoul(argv[1]));
  const int frames = std::stoi(argv[2]);
  const engine::InputScript script = engine::InputScript::Parse(ReadText(argv[3]));
  const game::ScratchFolder scratch;

  engine::SceneRegistry scenes;
  game::RegisterScenes(scenes);
  JitteredBackend backend(seed);
  engine::Engine::Options options;
  options.seed = seed;
  options.dataDir = scratch.path();
  engine::Engine engine(backend, scenes, options);
  game::SetUpStore(engine.prefs());
  engine::Leaderboard::Install(nullptr);
  game::BestRunFile best(scratch.path(), engine::FileSystem::System());
  game::RunRecorder recorder(engine, GAME_VERSION, seed, best);
  game::RunSummary summary(backend);
  engine.LoadScene(game::RunScene);
  while (engine.frames() < frames) {
    recorder.BeforeFrame();
    script.Feed(engine.frames() + 1);
    if (!engine.RunFrame()) break;
    recorder.AfterFrame();
    summary.Observe(engine);
  }
  recorder.Finish();
  engine.Shutdown();
  std::cout << summary.Line(engine) << std::endl;
  return recorder.lastRun() && recorder.lastRun()->Write(argv[4]) ? 0 : 1;
}
