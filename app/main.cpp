// The game's program: reads the command line, picks the backend, runs the frame loop.
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>

#include "app/AssetFolder.h"
#include "app/BotPilot.h"
#include "app/CommandLine.h"
#include "app/ReplayBackend.h"
#include "app/Replayer.h"
#include "app/RunRecorder.h"
#include "app/RunSummary.h"
#include "app/RunWatch.h"
#include "app/ScratchFolder.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/platform/headless/InputScript.h"
#include "engine/platform/sdl/DataFolder.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/platform/sdl/ProgramFolder.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/services/LocalLeaderboard.h"
#include "hud/CountFormat.h"
#include "run/GhostRun.h"
#include "scenes/Scenes.h"
#include "state/Names.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"

namespace {

// Exit codes besides 0: 1 covers a run that cannot start or a screenshot that cannot be saved, and
// 2 is what Fail() returns for a mistake in the arguments or in what they name.
constexpr int kCannotRun = 1;
constexpr int kBadUsage = 2;
// The name desktops know the game's window by: that of its .desktop file.
constexpr const char* kAppId = "rocket-run";
constexpr const char* kIconArt = "art/app_icon.svg";

// The folders a run reads from and writes to.
struct Folders {
  std::filesystem::path assets;  ///< empty when none was found
  std::filesystem::path data;
};

int Fail(const std::string& message) {
  std::cerr << "rocket-run: " << message << "\n";
  return kBadUsage;
}

bool ReadInputScript(const std::string& path, engine::InputScript& script, std::string& error) {
  std::string text;
  if (const auto refused =
          engine::ReadBoundedFile(path, engine::InputScript::kMostFileBytes, text)) {
    error = "cannot read the input file '" + path + "': " +
            (refused == std::errc::file_too_large
                 ? "it is larger than " +
                       std::to_string(engine::InputScript::kMostFileBytes >> 20) + " MiB"
                 : refused.message());
    return false;
  }
  try {
    script = engine::InputScript::Parse(text);
  } catch (const std::invalid_argument& mistake) {
    error = "input file '" + path + "', " + mistake.what();
    return false;
  }
  return true;
}

// A replay plays the recorded input alone.
bool ReadRecording(const game::LaunchOptions& options, std::optional<game::RunRecording>& replay,
                   std::string& error) {
  if (options.demo || !options.inputFile.empty() || !options.scene.empty() ||
      !options.recordFile.empty()) {
    error = "--replay plays a recording alone: it takes no --demo, --input, --scene or --record";
    return false;
  }
  try {
    replay = game::RunRecording::Read(options.replayFile);
  } catch (const std::invalid_argument& refused) {
    error = refused.what();
    return false;
  }
  return true;
}

// A window or a screenshot draws the art; a headless run without a screenshot draws nothing.
bool DrawsArt(const game::LaunchOptions& options) {
  return !options.headless || !options.screenshot.empty();
}

// Demo and headless runs leave the player's data alone unless --data-dir names a folder; a
// replay always does.
bool KeepsDataApart(const game::LaunchOptions& options) {
  return (options.dataDir.empty() && (options.demo || options.headless)) ||
         !options.replayFile.empty();
}

// A --data-dir that is there must be a folder (one that is not is made at the first write):
// a file or a pipe given by mistake is a bad value, not damaged settings.
bool DataDirIsAFolder(const game::LaunchOptions& options, std::string& error) {
  std::error_code failed;
  const auto status = std::filesystem::status(options.dataDir, failed);
  if (options.dataDir.empty() || !std::filesystem::exists(status) ||
      std::filesystem::is_directory(status)) {
    return true;
  }
  error = "--data-dir " + options.dataDir + " is not a folder";
  return false;
}

// A scratch folder for the run's settings and scores, said on stderr; false when none can be had.
bool MakeScratchFolder(std::optional<game::ScratchFolder>& scratch) {
  try {
    // Built in place because ScratchFolder cannot be copied or moved; if its constructor throws,
    // scratch stays empty.
    scratch.emplace();
  } catch (const std::runtime_error& error) {
    std::cerr << "rocket-run: a demo or headless run keeps its settings in a temporary folder, "
              << "but " << error.what() << "; --data-dir DIR names a folder to use\n";
    return false;
  }
  std::cerr << "rocket-run: this run keeps its settings and scores in " << scratch->path()
            << ", removed at exit (--data-dir DIR keeps them)\n";
  return true;
}

std::filesystem::path DataFolder(const game::LaunchOptions& options,
                                 const std::optional<game::ScratchFolder>& scratch) {
  if (scratch) return scratch->path();
  if (!options.dataDir.empty()) return options.dataDir;
  std::filesystem::path folder = engine::sdl::UserDataFolder("RidgeRocket", "RocketRun");
  if (folder.empty()) {
    folder = std::filesystem::current_path() / "data";
    std::cerr << "rocket-run: no user data folder; keeping settings in " << folder << "\n";
  }
  return folder;
}

// A replay's clock takes the recorded frame times.
engine::Engine::Options EngineOptions(const game::LaunchOptions& options, const Folders& folders,
                                      bool headless) {
  engine::Engine::Options engineOptions;
  engineOptions.fixedFrameSeconds =
      headless && options.replayFile.empty() ? 1.0 / options.fps : 0.0;
  engineOptions.seed = options.seedGiven ? options.seed : std::random_device{}();
  engineOptions.dataDir = folders.data;
  engineOptions.assetDir = folders.assets;
  return engineOptions;
}

// The local leaderboard keeps its scores beside the settings; "none" leaves the service
// unavailable, as it is in a replay, which reports no score.
void InstallLeaderboard(const game::LaunchOptions& options, engine::Engine& engine) {
  if (options.leaderboard != "local" || !options.replayFile.empty()) return;
  const std::filesystem::path folder = engine.prefs().file().parent_path();
  auto board =
      std::make_unique<engine::LocalLeaderboard>(folder / "leaderboard.txt", game::LeaderboardId);
  // Its view writes scores as the game's labels write numbers.
  board->SetScoreFormat([](int64_t score) { return game::FormatCount(score); });
  engine::Leaderboard::Install(std::move(board));
}

// What runs beside the frame loop: the recorder of a game and the replays watched in it, or
// the replayer of a recording.
struct Playback {
  game::RunRecorder* recorder = nullptr;
  game::RunWatch* watch = nullptr;
  game::Replayer* replayer = nullptr;
};

// Runs frames until the player quits, the asked number of frames has run or the replay ends.
// While a watched replay plays, neither the input file nor the bot feeds the game.
void RunFrames(engine::Engine& engine, const game::LaunchOptions& options,
               const engine::InputScript& script, game::RunSummary* summary, Playback playback) {
  game::BotPilot bot;
  while (options.frames == 0 || engine.frames() < options.frames) {
    if (playback.watch) playback.watch->BeforeFrame();
    const bool watching = playback.watch && playback.watch->watching();
    if (playback.recorder) playback.recorder->BeforeFrame();
    if (playback.replayer && !playback.replayer->FeedNextFrame()) break;
    if (!watching) script.Feed(engine.frames() + 1);
    if (options.demo && !watching) bot.Act(engine.world());
    if (!engine.RunFrame()) break;
    if (playback.watch) playback.watch->AfterFrame();
    if (playback.replayer) playback.replayer->AfterFrame();
    if (playback.recorder) playback.recorder->AfterFrame();
    if (summary) summary->Observe(engine);
  }
  if (playback.recorder) playback.recorder->Finish();
  engine.Shutdown();
}

// Plays the game from its first scene, recording every run, or plays a recording again to the
// end of its run; a replay that leaves the recorded run fails.
int Play(engine::Engine& engine, game::ReplayBackend& clock, const game::LaunchOptions& options,
         const Folders& folders, const std::string& firstScene, const engine::InputScript& script,
         const game::RunRecording* replay, game::RunSummary* summary) {
  if (replay) {
    std::optional<game::Replayer> replayer;
    try {
      replayer.emplace(engine, *replay, game::Replayer::Ending::Results);
    } catch (const std::invalid_argument& refused) {
      return Fail("the recording " + options.replayFile + " cannot be played: " + refused.what());
    }
    clock.Play(replay->frameSeconds, game::ReplayBackend::Escape::EndsProgram);
    replayer->Start();
    RunFrames(engine, options, script, summary, {.replayer = &*replayer});
    return replayer->leftRunAt() ? kCannotRun : 0;
  }
  game::BestRunFile bestRun(folders.data, engine::FileSystem::System());
  game::RunRecorder recorder(engine, GAME_VERSION, engine.seed(), bestRun);
  game::RunWatch watch(engine, clock, recorder);
  engine.LoadScene(firstScene);
  RunFrames(engine, options, script, summary, {.recorder = &recorder, .watch = &watch});
  if (options.recordFile.empty()) return 0;
  if (!recorder.lastRun()) {
    std::cerr << "rocket-run: no run was played, so no recording is written\n";
    return kCannotRun;
  }
  return recorder.lastRun()->Write(options.recordFile) ? 0 : kCannotRun;
}

// The ghost's choice is kept with the window's place, not among the game's settings.
void KeepGhostChoice(engine::sdl::WindowMemory* memory) {
  if (!memory) return;
  game::GhostRun::Shown = memory->GhostShown();
  game::GhostRun::ShownChanged = [memory](bool shown) { memory->KeepGhostShown(shown); };
}

int RunHeadless(const game::LaunchOptions& options, const Folders& folders,
                const engine::SceneRegistry& scenes, const std::string& firstScene,
                const engine::InputScript& script, const game::RunRecording* replay) {
  engine::HeadlessBackend backend(1.0 / options.fps);
  if (!options.screenshot.empty()) backend.KeepFrames();
  game::ReplayBackend clock(backend);
  engine::Engine engine(clock, scenes, EngineOptions(options, folders, true));
  game::SetUpStore(engine.prefs());
  InstallLeaderboard(options, engine);
  game::RunSummary summary(backend, replay ? replay->framesBefore : 0);
  const int status = Play(engine, clock, options, folders, firstScene, script, replay, &summary);
  if (status == kBadUsage) return status;
  std::cout << summary.Line(engine) << std::endl;
  if (status != 0 || options.screenshot.empty()) return status;
  try {
    engine::sdl::OffscreenRenderer picture({folders.assets, {}});
    picture.Draw(backend.lastFrame());
    return picture.SavePng(options.screenshot) ? 0 : 1;
  } catch (const std::runtime_error& error) {
    std::cerr << "rocket-run: cannot draw the screenshot: " << error.what() << "\n";
    return 1;
  }
}

int RunInWindow(const game::LaunchOptions& options, const Folders& folders,
                const engine::SceneRegistry& scenes, const std::string& firstScene,
                const engine::InputScript& script, const game::RunRecording* replay) {
  engine::sdl::SdlBackend::Options window;
  window.title = "Rocket Run";
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  window.fullscreen = options.fullscreen;
  window.placeFile = folders.data / "window.txt";
  window.sizeGiven = options.windowGiven || options.fullscreen;
  window.assetDir = folders.assets;
  window.icon = folders.assets / kIconArt;
  window.appId = kAppId;
  auto backend = engine::sdl::SdlBackend::Open(window);
  if (!backend) {
    std::cerr << "rocket-run: no window can open here; --headless runs the game without one\n";
    return kCannotRun;
  }
  game::ReplayBackend clock(*backend);
  engine::Engine engine(clock, scenes, EngineOptions(options, folders, false));
  game::SetUpStore(engine.prefs());
  InstallLeaderboard(options, engine);
  KeepGhostChoice(backend->windowMemory());
  if (const int status =
          Play(engine, clock, options, folders, firstScene, script, replay, nullptr)) {
    return status;
  }
  if (!options.screenshot.empty() && !backend->SaveScreenshot(options.screenshot)) return 1;
  if (replay && options.frames == 0) clock.HoldLastFrame();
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
    std::cout << "rocket-run " << GAME_VERSION << "\n";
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
  const game::AssetSearch assets = game::FindAssets(options.assetDir, engine::sdl::ProgramFolder());
  if (assets.folder.empty() && !options.assetDir.empty()) return Fail(assets.error);
  if (assets.folder.empty() && DrawsArt(options)) {
    std::cerr << "rocket-run: " << assets.error << "\n";
    return kCannotRun;
  }
  if (!DataDirIsAFolder(options, error)) return Fail(error);
  std::optional<game::RunRecording> replay;
  if (!options.replayFile.empty() && !ReadRecording(options, replay, error)) return Fail(error);
  std::optional<game::ScratchFolder> scratch;
  if (KeepsDataApart(options) && !MakeScratchFolder(scratch)) return kCannotRun;
  const Folders folders{assets.folder, DataFolder(options, scratch)};
  const game::RunRecording* played = replay ? &*replay : nullptr;
  return options.headless ? RunHeadless(options, folders, scenes, firstScene, script, played)
                          : RunInWindow(options, folders, scenes, firstScene, script, played);
}
