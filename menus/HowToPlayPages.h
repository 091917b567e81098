#pragma once

#include <vector>

#include "engine/Scripting.h"

namespace game {

/// The how-to-play pages: every released touch turns to the next of four pages; a release on
/// the last one returns to the main menu. A confirm key or button clicks and acts as a release.
class HowToPlayPages : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "HowToPlayPages"; }
  void Start() override;
  void Update() override;

  /// The page pictures in reading order; at least four.
  std::vector<engine::TexturePtr> pages;
  /// Played when a touch begins.
  engine::AudioClipPtr buttonSound;
  /// Index of the page on show, 0 to 3.
  int currentPage = 0;

 private:
  void HandleTouch(int index);
  void HandleConfirm();
  void TurnPage();
  void ShowCurrentPage();
  void PlayClick();
};

}  // namespace game
