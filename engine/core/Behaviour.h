#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/physics/Collision.h"

namespace engine {

class Collider;

/// Base of the game's scripts. The engine calls the callbacks below on the main loop:
/// Awake when the scene is built, Start before the script's first Update, Update every frame,
/// the physics callbacks after each physics step, LateUpdate after physics.
class Behaviour : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Script;
  Behaviour() : Component(kKind) {}
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}

  /// Calls the registered method of this script after a delay in seconds of game time.
  void Invoke(std::string_view method, float delay);
  /// Calls the registered method after a delay, then every period, on game time.
  void InvokeRepeating(std::string_view method, float delay, float period);
  /// As InvokeRepeating, on real time: goes on while the game is paused.
  void InvokeRepeatingRealtime(std::string_view method, float delay, float period);
  /// Stops every pending invoke of this script.
  void CancelInvoke();
  /// Runs a coroutine until its first wait; the scheduler resumes it afterwards. It ends when
  /// the object is switched off or destroyed.
  void StartCoroutine(Coroutine routine);

  /// Runs the method registered under the name; false when there is none.
  bool CallMethod(std::string_view name);
  /// True once Start has run.
  bool started() const { return started_; }

 protected:
  /// Makes a method callable by name (Invoke, InvokeRepeating).
  void RegisterMethod(std::string name, std::function<void()> method);
  void OnActiveChanged(bool active) override;
  void OnDestroy() override;

 private:
  friend class World;
  bool started_ = false;
  std::vector<std::pair<std::string, std::function<void()>>> methods_;
};

}  // namespace engine
