#pragma once

#include "engine/Scripting.h"

namespace game {

/// The leaderboard button of a menu: shown only while the leaderboard service is available; a
/// tap asks the leaderboard client for the view, or starts sign-in if it was not asked for yet.
class LeaderboardButton : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "LeaderboardButton"; }
  void Start() override;
  void Update() override;

  /// The button; active only while the service is available.
  engine::Ref<engine::GameObject> leaderboardButton;
  /// The camera through which touches are cast onto the button.
  engine::Ref<engine::Camera> buttonCamera;

 private:
  void ShowWhileAvailable();
  void HandleTouches();
  bool TouchHitsButton(const engine::Touch& touch) const;
  void Press();
};

}  // namespace game
