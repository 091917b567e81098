#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneRegistry.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace engine {

class AudioSource;
class Backend;
class FileSystem;
class PhysicsWorld;
class PrefsStore;

/// The engine: owns the world, the scheduler, physics and the settings store, and runs the
/// frame loop on one thread. One engine runs at a time; the script-facing statics reach it.
class Engine {
 public:
  struct Options {
    /// Seconds per frame of a headless run; 0 takes real time from the backend.
    double fixedFrameSeconds = 0.0;
    /// Seed of the scripts' random numbers.
    uint32_t seed = 1;
    /// Folder of the settings file.
    std::filesystem::path dataDir;
    /// Folder of the game's assets: art, sounds and the pages the browser shows.
    std::filesystem::path assetDir;
    /// The file layer under the settings store; null for the system's own files.
    FileSystem* files = nullptr;
  };

  Engine(Backend& backend, const SceneRegistry& scenes, Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The running engine.
  static Engine& Current();
  static bool HasCurrent() { return current_ != nullptr; }

  World& world() { return world_; }
  Scheduler& scheduler() { return scheduler_; }
  PhysicsWorld& physics() { return *physics_; }
  PrefsStore& prefs() { return *prefs_; }
  Backend& backend() { return backend_; }
  const SceneRegistry& scenes() const { return scenes_; }
  const std::filesystem::path& assetDir() const { return options_.assetDir; }

  /// Replaces the current scene at once (before the first frame, or from a test).
  /// False when no scene has that name.
  bool LoadScene(const std::string& name);
  /// Builds a scene from a builder that is not registered (tests).
  void LoadScene(const std::string& name, const SceneBuilder& builder);
  /// Queues a scene load for the start of the next frame; loads run in the order asked.
  void QueueLoad(std::string name) { pendingLoads_.push_back(std::move(name)); }
  /// Called as a scene is loaded, after the old scene's objects are gone and before the new
  /// one is built: where a program puts in or takes out the state a scene starts from.
  /// Returns the hook it replaces, for one that is put in for a while.
  std::function<void(const std::string& scene)> SetLoadHook(
      std::function<void(const std::string& scene)> hook) {
    return std::exchange(loadHook_, std::move(hook));
  }
  /// The seed the scripts' random numbers started from.
  uint32_t seed() const { return options_.seed; }
  /// Real seconds the last frame took, as its clock was given them (capped).
  double frameSeconds() const { return frameSeconds_; }
  /// Name of the scene loaded last.
  const std::string& sceneName() const { return sceneName_; }

  /// Runs one frame; false once the player has asked to quit (the window closed, Ctrl+Q, or a
  /// script's Application::Quit in an earlier frame).
  bool RunFrame();
  /// Makes the next RunFrame return false before it runs anything.
  void RequestQuit() { quitRequested_ = true; }
  /// Frames run so far.
  int frames() const { return frames_; }
  /// Writes the settings file and the leaderboard service's scores if a write is still owed
  /// (at exit); later calls do nothing.
  void Shutdown();

 private:
  bool QuitKeysPressed() const;
  void AdvanceClock();
  void CarryOutPendingLoads();
  void UpdateEffects();
  void SyncAudio();
  void Render();

  static inline Engine* current_ = nullptr;
  Backend& backend_;
  const SceneRegistry& scenes_;
  Options options_;
  World world_;
  Scheduler scheduler_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<PrefsStore> prefs_;
  std::deque<std::string> pendingLoads_;
  // The frame's audio sources for the backend, kept so that a frame allocates none.
  std::vector<const AudioSource*> audioSources_;
  std::function<void(const std::string&)> loadHook_;
  std::string sceneName_;
  double frameSeconds_ = 0.0;
  unsigned sceneLoads_ = 0;
  int frames_ = 0;
  bool shutDown_ = false;
  bool quitRequested_ = false;
};

}  // namespace engine
