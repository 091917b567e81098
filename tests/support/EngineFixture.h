#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Scripting.h"
#include "engine/core/Engine.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "tests/support/FaultyFileSystem.h"

namespace testing_support {

/// A headless engine in a fresh data folder, with the game's assets: build a scene, feed touches
/// and keys, step frames, and read what was drawn, played and stored.
class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture();
  ~EngineFixture() override;

  /// Builds a scene from a builder and runs its Awake calls.
  void Build(const engine::SceneBuilder& builder, const std::string& name = "TestScene");
  /// Runs frames of 1/60 s.
  void Step(int frames = 1);
  /// Runs frames until the game time has advanced by the given seconds.
  void StepSeconds(float seconds);
  /// Input for the next frame (positions in logical pixels, origin bottom left).
  void Down(int finger, float x, float y) { engine::InputFeed::TouchDown(finger, {x, y}); }
  void Move(int finger, float x, float y) { engine::InputFeed::TouchMove(finger, {x, y}); }
  void Up(int finger, float x, float y) { engine::InputFeed::TouchUp(finger, {x, y}); }
  void KeyDown(const std::string& key) { engine::InputFeed::KeyDown(key); }
  void KeyUp(const std::string& key) { engine::InputFeed::KeyUp(key); }
  /// Where an object is on the screen, seen through a camera.
  static glm::vec2 ScreenPointOf(const engine::Camera& camera, const engine::GameObject& object);
  /// A finger going down or up on an object, seen through a camera, for the next frame.
  void PressOn(int finger, const engine::Camera& camera, const engine::GameObject& object);
  void ReleaseOn(int finger, const engine::Camera& camera, const engine::GameObject& object);
  /// A press on an object and its release: a Began frame, then an Ended frame.
  void TapOn(const engine::Camera& camera, const engine::GameObject& object);
  /// Ends the engine and starts a new one on the same data folder, as a relaunch would.
  void Relaunch();
  /// A relaunch whose settings store goes through disk_, which refuses the steps it is told to.
  void RelaunchOnFaultyDisk();

  engine::World& world() { return engine_->world(); }
  /// The first script of a type in the world, or null.
  template <class T>
  T* FindScript() {
    for (const auto& object : world().objects()) {
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  /// The first object of a name in the world, or null.
  engine::GameObject* FindObject(const std::string& name);
  engine::Engine& engineRef() { return *engine_; }
  const engine::RenderList& frame() const { return backend_.lastFrame(); }
  /// Number of one-shot plays of a clip so far.
  int PlayCount(const std::string& clip) const;

  std::filesystem::path dataDir_;
  /// Outlives the engine, which writes through it at its end.
  FaultyFileSystem disk_;
  engine::SceneRegistry scenes_;
  engine::HeadlessBackend backend_;
  std::unique_ptr<engine::Engine> engine_;

 private:
  bool onFaultyDisk_ = false;
  void StartEngine();
};

}  // namespace testing_support
