#pragma once

#include <vector>

#include "engine/Scripting.h"

namespace game {

/// The upgrades screen before a run: pages through the eight upgrade panels in a ring and
/// starts the run from its play button.
class UpgradesMenu : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "UpgradesMenu"; }
  void Start() override;
  void Update() override;

  engine::Ref<engine::GameObject> playButton;
  /// The arrow to the previous panel.
  engine::Ref<engine::GameObject> previousButton;
  /// The arrow to the next panel.
  engine::Ref<engine::GameObject> nextButton;
  /// Entry i is the panel of index i; at least eight.
  std::vector<engine::Ref<engine::GameObject>> panels;
  /// Played when a touch begins on a button.
  engine::AudioClipPtr buttonSound;
  /// Index of the panel on show, 0 to 7.
  int selectedPanel = 0;
  /// A touch began since the buttons' size was last restored.
  bool buttonHeld = false;

 private:
  void ShowSelectedPanel();
  void HandleTouch(int index);
  engine::Ref<engine::GameObject> ButtonHitBy(const engine::Collider* hit) const;
  void Press(const engine::Ref<engine::GameObject>& button);
  void Release(const engine::Ref<engine::GameObject>& button);
  void ShowPreviousPanel();
  void ShowNextPanel();
  void RestoreButtonSizes();
  void PlayClick();
};

}  // namespace game
