#include "engine/core/Engine.h"

#include <algorithm>
#include <iostream>

#include "engine/audio/AudioSource.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Backend.h"
#include "engine/prefs/FileSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderList.h"
#include "engine/services/LeaderboardService.h"

namespace engine {

namespace {
// A frame never advances the game by more than this, however long it really took.
constexpr double kLongestFrame = 1.0 / 3.0;
}  // namespace

Engine::Engine(Backend& backend, const SceneRegistry& scenes, Options options)
    : backend_(backend), scenes_(scenes), options_(std::move(options)) {
  current_ = this;
  Random::InitState(options_.seed);
  EngineRandom::InitState(options_.seed ^ 0x9e3779b9u);
  FrameClock::Reset();
  InputFeed::Reset();
  physics_ = std::make_unique<PhysicsWorld>();
  prefs_ = std::make_unique<PrefsStore>(options_.dataDir / "settings.txt",
                                        options_.files ? *options_.files : FileSystem::System());
}

Engine::~Engine() {
  // Objects go while current_ is still set, because Behaviour::OnDestroy reaches the scheduler
  // through it.
  world_.DestroyAll();
  Shutdown();
  current_ = nullptr;
}

Engine& Engine::Current() {
  if (!current_) throw std::logic_error("no engine is running");
  return *current_;
}

bool Engine::LoadScene(const std::string& name) {
  const SceneBuilder* builder = scenes_.Find(name);
  if (!builder) {
    std::cerr << "error: there is no scene named '" << name << "'\n";
    return false;
  }
  LoadScene(name, *builder);
  return true;
}

void Engine::LoadScene(const std::string& name, const SceneBuilder& builder) {
  world_.DestroySceneObjects();
  scheduler_.DropDestroyed();
  physics_->ResetAccumulator();
  if (loadHook_) loadHook_(name);
  const size_t first = world_.objects().size();
  Scene scene(world_, name);
  builder(scene);
  sceneName_ = name;
  ++sceneLoads_;
  world_.AwakeFrom(first);
  backend_.RestartClock();
}

bool Engine::RunFrame() {
  if (quitRequested_ || !backend_.PollEvents()) return false;
  InputFeed::BuildFrame();
  if (QuitKeysPressed()) {
    RequestQuit();
    return false;
  }
  // A view the leaderboard service draws over the game is modal: what it takes, nothing under
  // it gets.
  if (Leaderboard::Service().TakeViewInput()) InputFeed::ConsumeFrame();
  AdvanceClock();
  CarryOutPendingLoads();
  world_.StartAndUpdateScripts();
  scheduler_.RunDue(Time::time(), Time::realtimeSinceStartup());
  physics_->Simulate(Time::deltaTime());
  world_.LateUpdateScripts();
  UpdateEffects();
  SyncAudio();
  Render();
  ++frames_;
  return true;
}

// Ctrl+Q, with either Ctrl key, quits on every screen where a program may end itself.
bool Engine::QuitKeysPressed() const {
  return Input::GetKeyDown("q") && (Input::GetKey("left ctrl") || Input::GetKey("right ctrl")) &&
         backend_.CanQuit();
}

void Engine::AdvanceClock() {
  frameSeconds_ = options_.fixedFrameSeconds > 0.0
                      ? options_.fixedFrameSeconds
                      : std::clamp(backend_.FrameSeconds(), 0.0, kLongestFrame);
  FrameClock::BeginFrame(frameSeconds_);
}

// Loads asked for while these are carried out (a scene's Awake asking for another) wait for the
// next frame: the scene asking gets its frame, and one that asks for itself cannot hold the loop.
void Engine::CarryOutPendingLoads() {
  std::deque<std::string> loads;
  loads.swap(pendingLoads_);
  for (const std::string& name : loads) LoadScene(name);
}

void Engine::UpdateEffects() {
  const float dt = Time::deltaTime();
  world_.ForEachActive<Animation>([&](Animation& animation) { animation.Advance(dt); });
  world_.ForEachActive<ParticleEmitter>([&](ParticleEmitter& emitter) { emitter.Simulate(dt); });
}

void Engine::SyncAudio() {
  audioSources_.clear();
  world_.ForEachActive<AudioSource>([&](AudioSource& source) {
    source.Wake();
    audioSources_.push_back(&source);
  });
  backend_.SyncSources(audioSources_);
}

void Engine::Render() {
  if (!backend_.WantsFrame()) return;
  RenderList frame = BuildRenderList(world_);
  frame.scene = sceneLoads_;
  Leaderboard::Service().DrawView(frame);
  backend_.Present(std::move(frame));
}

// Once only: the program shuts down before the engine goes, and the engine's end does too.
void Engine::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  prefs_->Flush();
  Leaderboard::Service().Flush();
}

}  // namespace engine
