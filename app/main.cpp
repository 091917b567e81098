// The game's program: reads the command line, picks the backend, runs the frame loop.
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/BotPilot.h"
#include "app/CommandLine.h"
#include "app/RunSummary.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/platform/headless/InputScript.h"
#include "engine/platform/sdl/DataFolder.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/services/LocalLeaderboard.h"
#include "scenes/Scenes.h"
#include "state/Names.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"

namespace {

constexpr int kBadUsage = 2;

int Fail(const std::string& message) {
  std::cerr << "game: " << message << "\n";
  return kBadUsage;
}

bool ReadInputScript(const std::string& path, engine::InputScript& script, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the input file '" + path + "'";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    script = engine::InputScript::Parse(text.str());
  } catch (const std::invalid_argument& mistake) {
    error = "input file '" + path + "', " + mistake.what();
    return false;
  }
  return true;
}

std::filesystem::path DataFolder(const game::LaunchOptions& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  std::filesystem::path folder = engine::sdl::UserDataFolder("RidgeRocket", "RocketRun");
  if (folder.empty()) {
    folder = std::filesystem::current_path() / "data";
    std::cerr << "game: no user data folder; keeping settings in " << folder << "\n";
  }
  return folder;
}

engine::Engine::Options EngineOptions(const game::LaunchOptions& options, bool headless) {
  engine::Engine::Options engineOptions;
  engineOptions.fixedFrameSeconds = headless ? 1.0 / options.fps : 0.0;
  engineOptions.seed = options.seedGiven ? options.seed : std::random_device{}();
  engineOptions.dataDir = DataFolder(options);
  return engineOptions;
}

// The local leaderboard keeps its scores beside the settings; "none" leaves the service
// unavailable.
void InstallLeaderboard(const game::LaunchOptions& options, engine::Engine& engine) {
  if (options.leaderboard != "local") return;
  const std::filesystem::path folder = engine.prefs().file().parent_path();
  engine::Leaderboard::Install(
      std::make_unique<engine::LocalLeaderboard>(folder / "leaderboard.txt", game::LeaderboardId));
}

// Runs frames until the player quits or the asked number of frames has run.
void RunFrames(engine::Engine& engine, const game::LaunchOptions& options,
               const engine::InputScript& script, game::RunSummary* summary) {
  game::BotPilot bot;
  while (options.frames == 0 || engine.frames() < options.frames) {
    script.Feed(engine.frames() + 1);
    if (options.demo) bot.Act(engine.world());
    if (!engine.RunFrame()) break;
    if (summary) summary->Observe(engine);
  }
  engine.Shutdown();
}

int RunHeadless(const game::LaunchOptions& options, const engine::SceneRegistry& scenes,
                const std::string& firstScene, const engine::InputScript& script) {
  engine::HeadlessBackend backend(1.0 / options.fps);
  engine::Engine engine(backend, scenes, EngineOptions(options, true));
  game::SetUpStore(engine.prefs());
  InstallLeaderboard(options, engine);
  engine.LoadScene(firstScene);
  game::RunSummary summary(backend);
  RunFrames(engine, options, script, &summary);
  std::cout << summary.Line(engine) << std::endl;
  if (options.screenshot.empty()) return 0;
  try {
    engine::sdl::OffscreenRenderer picture({GAME_ASSET_DIR, {}});
    picture.Draw(backend.lastFrame());
    return picture.SavePng(options.screenshot) ? 0 : 1;
  } catch (const std::runtime_error& error) {
    std::cerr << "game: cannot draw the screenshot: " << error.what() << "\n";
    return 1;
  }
}

int RunInWindow(const game::LaunchOptions& options, const engine::SceneRegistry& scenes,
                const std::string& firstScene, const engine::InputScript& script) {
  engine::sdl::SdlBackend::Options window;
  window.title = "Rocket Run";
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  window.fullscreen = options.fullscreen;
  window.assetDir = GAME_ASSET_DIR;
  auto backend = engine::sdl::SdlBackend::Open(window);
  if (!backend) {
    std::cerr << "game: no window can open here; --headless runs the game without one\n";
    return 1;
  }
  engine::Engine engine(*backend, scenes, EngineOptions(options, false));
  game::SetUpStore(engine.prefs());
  InstallLeaderboard(options, engine);
  engine.LoadScene(firstScene);
  RunFrames(engine, options, script, nullptr);
  if (!options.screenshot.empty() && !backend->SaveScreenshot(options.screenshot)) return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const game::ParsedCommandLine parsed =
      game::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) return Fail(parsed.error);
  const game::LaunchOptions& options = parsed.options;
  if (options.help) {
    std::cout << game::UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "game " << GAME_VERSION << "\n";
    return 0;
  }

  engine::SceneRegistry scenes;
  game::RegisterScenes(scenes);
  const std::string firstScene = options.scene.empty() ? game::SplashScene : options.scene;
  if (!scenes.Find(firstScene)) {
    std::string known;
    for (const std::string& name : scenes.names()) known += " " + name;
    return Fail("there is no scene named '" + firstScene + "'; the scenes are:" + known);
  }
  engine::InputScript script;
  std::string error;
  if (!options.inputFile.empty() && !ReadInputScript(options.inputFile, script, error)) {
    return Fail(error);
  }
  return options.headless ? RunHeadless(options, scenes, firstScene, script)
                          : RunInWindow(options, scenes, firstScene, script);
}
