#pragma once

#include <vector>

#include "engine/Scripting.h"

namespace game {

/// The main menu: writes the first-launch sound settings, shows the music and sound marks, and
/// handles play, the two panels, the two switches, how-to-play and the external link; on a
/// desktop also a quit button, which asks on a panel of its own whether to quit or stay.
class MainMenu : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "MainMenu"; }
  void Start() override;
  void Update() override;

  /// Hidden at start; shown by the second-panel button.
  engine::Ref<engine::GameObject> secondPanel;
  /// Shown at start; hidden by the second-panel button.
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::GameObject> playButton;
  /// Shows the second panel in place of the main one.
  engine::Ref<engine::GameObject> secondPanelButton;
  /// Shows the main panel in place of the second one.
  engine::Ref<engine::GameObject> backButton;
  engine::Ref<engine::GameObject> musicButton;
  engine::Ref<engine::GameObject> soundButton;
  engine::Ref<engine::GameObject> howToPlayButton;
  /// Opens the game's web page; it neither grows nor clicks.
  engine::Ref<engine::GameObject> linkButton;
  /// Shows the quit panel in place of the main one; null where the game cannot quit itself,
  /// and then so are the quit panel and its buttons.
  engine::Ref<engine::GameObject> quitButton;
  engine::Ref<engine::GameObject> quitPanel;
  /// Ends the game.
  engine::Ref<engine::GameObject> quitConfirmButton;
  /// Shows the main panel in place of the quit panel.
  engine::Ref<engine::GameObject> stayButton;
  /// Its renderer shows while sound effects are on.
  engine::Ref<engine::GameObject> soundOnMark;
  /// Its renderer shows while music is on.
  engine::Ref<engine::GameObject> musicOnMark;
  /// Played when a touch begins on a button that gives feedback.
  engine::AudioClipPtr buttonSound;
  /// A touch was seen since the buttons' size was last restored.
  bool buttonHeld = false;

 private:
  void ShowMainPanel();
  void ShowSecondPanel();
  void ShowQuitPanel();
  void WriteFirstLaunchDefaults();
  void ShowSettingMarks();
  void HandleTouch(int index);
  std::vector<engine::Ref<engine::GameObject>> FeedbackButtons() const;
  void GiveFeedback(const engine::Collider* hit);
  void Act(const engine::Collider* hit);
  void Play();
  void OpenHowToPlay();
  void RestoreButtonSizes();
  void PlayClick();
};

}  // namespace game
