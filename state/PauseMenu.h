#pragma once

#include "engine/Scripting.h"

namespace game {

/// The run's pause menu: the pause button freezes game time and shows the panel, whose buttons
/// resume, restart the run or leave to the main menu. The pause keys and buttons pause and
/// resume, and a loss of focus pauses, as the pause button does.
class PauseMenu : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "PauseMenu"; }
  void Start() override;
  void Update() override;

  /// Shown while the game runs; pauses it.
  engine::Ref<engine::GameObject> pauseButton;
  /// Resumes the game.
  engine::Ref<engine::GameObject> resumeButton;
  /// Starts a new run.
  engine::Ref<engine::GameObject> restartButton;
  /// Leaves to the main menu.
  engine::Ref<engine::GameObject> menuButton;
  /// Root of the pause menu, shown with its descendants only while paused.
  engine::Ref<engine::GameObject> pausePanel;
  /// The camera through which touches are cast onto the buttons.
  engine::Ref<engine::Camera> buttonCamera;
  /// Played when a touch begins on a button.
  engine::AudioClipPtr clickSound;

 private:
  void HandleTouches();
  void HandleTouch(int index);
  void ClickButtonsHit(const engine::Collider* hit);
  void ActOnButtonsHit(const engine::Collider* hit);
  void HandlePauseKey();
  void HandleFocusLoss();
  void Pause();
  void Resume();
  void PlayClick();
};

}  // namespace game
