#pragma once

#include <glm/vec2.hpp>

namespace game {

/// The finger with which keys and gamepad buttons work a screen's buttons: it goes down and up
/// at a button's screen point as a player's finger would, so every button does exactly what a
/// tap on it does. Its events reach the scripts in the next frame.
class KeyFinger {
 public:
  /// Its finger id, which no real finger has: the mouse is 0, a touch screen's fingers 1, 2, ...
  static constexpr int kId = -1;

  /// Puts the finger down at a screen point, unless it is down already.
  void Press(glm::vec2 at);
  /// Lifts the finger where it went down.
  void Release();
  /// A press and its release at once: Began in the next frame, Ended in the one after. Nothing
  /// while the finger is down.
  void Tap(glm::vec2 at);
  /// Takes the finger away without a release, so that it acts on nothing (its screen is going).
  void Cancel();
  bool down() const { return down_; }

 private:
  bool down_ = false;
  glm::vec2 at_{0.0f};
};

}  // namespace game
