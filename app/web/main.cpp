// The game's program in a web page: the browser's frames drive the frame loop, the data folder
// is kept in IndexedDB and merged with what the page's other tabs store there, and the assets and
// the font come packed with the page. Runs are recorded, the best kept for its ghost, and the run
// just played can be watched, as on the desktop.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "app/BestRunFile.h"
#include "app/ReplayBackend.h"
#include "app/RunRecorder.h"
#include "app/RunWatch.h"
#include "app/web/SavedFileMerges.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/web/SyncedFileSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/services/LocalLeaderboard.h"
#include "hud/CountFormat.h"
#include "scenes/Scenes.h"
#include "state/Names.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"

namespace {

// Where the page's packed files are, and the folder that outlasts a reload.
constexpr const char* kAssetFolder = "/assets";
constexpr const char* kDataFolder = "/data";
// Milliseconds of a browser frame that undrawn frames of a replay may take.
constexpr double kUndrawnFramesBudgetMs = 12.0;

// What lives as long as the page.
struct Page {
  engine::web::SyncedFileSystem files;
  engine::SceneRegistry scenes;
  std::unique_ptr<engine::sdl::SdlBackend> backend;
  std::unique_ptr<game::ReplayBackend> clock;  // the backend the engine runs on
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<game::BestRunFile> bestRun;
  std::unique_ptr<game::RunRecorder> recorder;
  std::unique_ptr<game::RunWatch> watch;
  std::string shownScene;
  bool shownWatching = false;
  bool clipsMade = false;
};

void InstallLeaderboard(Page& page) {
  auto board = std::make_unique<engine::LocalLeaderboard>(
      std::filesystem::path(kDataFolder) / "leaderboard.txt", game::LeaderboardId, page.files);
  board->SetScoreFormat([](int64_t score) { return game::FormatCount(score); });
  engine::Leaderboard::Install(std::move(board));
}

// The canvas is the window: the page sizes it, the backend letterboxes the game's screen in it.
bool StartGame(Page& page) {
  engine::sdl::SdlBackend::Options window;
  window.title = "Rocket Run";
  window.assetDir = kAssetFolder;
  page.backend = engine::sdl::SdlBackend::Open(window);
  if (!page.backend) return false;
  engine::Engine::Options options;
  options.seed = std::random_device{}();
  options.dataDir = kDataFolder;
  options.assetDir = kAssetFolder;
  options.files = &page.files;
  page.clock = std::make_unique<game::ReplayBackend>(*page.backend);
  page.engine = std::make_unique<engine::Engine>(*page.clock, page.scenes, options);
  game::SetUpStore(page.engine->prefs());
  InstallLeaderboard(page);
  page.bestRun = std::make_unique<game::BestRunFile>(kDataFolder, page.files);
  page.recorder = std::make_unique<game::RunRecorder>(*page.engine, GAME_VERSION,
                                                      page.engine->seed(), *page.bestRun);
  page.watch = std::make_unique<game::RunWatch>(*page.engine, *page.clock, *page.recorder);
  page.engine->LoadScene(game::SplashScene);
  return true;
}

// Tells the page how long the game's own work took this frame, in milliseconds.
void ReportFrameWork(double milliseconds) {
  EM_ASM({ Module.noteFrameWork($0); }, milliseconds);
}

// Tells the page which scene shows when that changes, so that a test can follow the game.
void ReportScene(Page& page) {
  if (page.engine->sceneName() == page.shownScene) return;
  page.shownScene = page.engine->sceneName();
  EM_ASM({ Module.scene = UTF8ToString($0); }, page.shownScene.c_str());
}

// Tells the page when the last sound clip is made: they are made a slice a frame here.
void ReportClipsMade(Page& page) {
  if (page.clipsMade || page.backend->MakingClips()) return;
  page.clipsMade = true;
  EM_ASM({ Module.noteClipsMade(); });
}

// Tells the page when a replay of the run just played starts and ends.
void ReportWatching(Page& page) {
  if (page.watch->watching() == page.shownWatching) return;
  page.shownWatching = page.watch->watching();
  EM_ASM({ Module.watching = $0 != 0; }, page.shownWatching);
}

void StopLoop(Page& page) {
  emscripten_cancel_main_loop();
  if (page.engine) page.engine->Shutdown();
}

// Runs the game's frames of one browser frame: one, but more while a replay plays sped up or
// skips to its end, drawing some frames or none, as many as fit in the budget; a browser frame
// is the page's only chance to run any. False once the game has ended.
bool RunGameFrames(Page& page, double began) {
  do {
    page.watch->BeforeFrame();
    page.recorder->BeforeFrame();
    if (!page.engine->RunFrame()) return false;
    page.watch->AfterFrame();
    page.recorder->AfterFrame();
  } while (!page.clock->WantsFrame() && emscripten_get_now() - began < kUndrawnFramesBudgetMs);
  return true;
}

// One browser frame: the game starts once the kept data is read, then runs a frame each time.
void Frame(void* data) {
  Page& page = *static_cast<Page*>(data);
  if (!page.engine) {
    if (engine::web::SyncedFileSystem::Loaded() && !StartGame(page)) StopLoop(page);
    return;
  }
  const double began = emscripten_get_now();
  if (!RunGameFrames(page, began)) StopLoop(page);
  ReportFrameWork(emscripten_get_now() - began);
  page.files.SyncChanges();
  ReportScene(page);
  ReportWatching(page);
  ReportClipsMade(page);
}

}  // namespace

int main() {
  static Page page;
  game::RegisterScenes(page.scenes);
  page.files.Mount(kDataFolder);
  game::SavedFileMerges::SetOn(page.files);
  // 0 frames a second: the browser's own frames. The loop never returns here.
  emscripten_set_main_loop_arg(Frame, &page, 0, true);
}
