// The game's program in a web page: the browser's frames drive the frame loop, the data folder
// is kept in IndexedDB, and the assets and the font come packed with the page.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <random>
#include <string>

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

// What lives as long as the page.
struct Page {
  engine::web::SyncedFileSystem files;
  engine::SceneRegistry scenes;
  std::unique_ptr<engine::sdl::SdlBackend> backend;
  std::unique_ptr<engine::Engine> engine;
  std::string shownScene;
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
  page.engine = std::make_unique<engine::Engine>(*page.backend, page.scenes, options);
  game::SetUpStore(page.engine->prefs());
  InstallLeaderboard(page);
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

void StopLoop(Page& page) {
  emscripten_cancel_main_loop();
  if (page.engine) page.engine->Shutdown();
}

// One browser frame: the game starts once the kept data is read, then runs a frame each time.
void Frame(void* data) {
  Page& page = *static_cast<Page*>(data);
  if (!page.engine) {
    if (engine::web::SyncedFileSystem::Loaded() && !StartGame(page)) StopLoop(page);
    return;
  }
  const double began = emscripten_get_now();
  if (!page.engine->RunFrame()) StopLoop(page);
  ReportFrameWork(emscripten_get_now() - began);
  page.files.SyncChanges();
  ReportScene(page);
  ReportClipsMade(page);
}

}  // namespace

int main() {
  static Page page;
  game::RegisterScenes(page.scenes);
  engine::web::SyncedFileSystem::Mount(kDataFolder);
  // 0 frames a second: the browser's own frames. The loop never returns here.
  emscripten_set_main_loop_arg(Frame, &page, 0, true);
}
