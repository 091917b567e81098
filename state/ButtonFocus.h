#pragma once

#include <string>
#include <vector>

#include "engine/Scripting.h"
#include "state/KeyFinger.h"
#include "state/PlayerControls.h"

namespace game {

/// Works a screen's buttons with keys and a gamepad, beside touch. Of the screen's groups of
/// buttons, the first whose panel is active is in use. The arrow keys, the d-pad and the stick
/// move a focus to the nearest shown button that way; a confirm key presses the focused button
/// with the key finger and lifts it as the key comes up, so the button does what a tap on it
/// does. A back key taps the group's back button, the restart key its restart button and the
/// watch key its watch button. While keys or a gamepad were used last, a frame is drawn around
/// the focused button and a hint naming the keys, or the buttons, shows at the foot of the
/// screen; after a touch neither is.
class ButtonFocus : public engine::Behaviour {
 public:
  /// The buttons of one panel.
  struct Group {
    /// The group is in use while this object is active.
    engine::Ref<engine::GameObject> panel;
    /// The buttons the focus moves between, the first focused first; hidden ones are passed
    /// over. Each has a box collider, which the frame is fitted round.
    std::vector<engine::Ref<engine::GameObject>> buttons;
    /// Tapped by a back key; none when null.
    engine::Ref<engine::GameObject> backButton;
    /// Tapped by the restart key; none when null.
    engine::Ref<engine::GameObject> restartButton;
    /// The hints while keys, and while a gamepad, were used last.
    std::string keyHint;
    std::string padHint;
    /// The place in buttons of the focused one, kept while the group is not in use.
    size_t focused = 0;
    /// Tapped by the watch key; none when null.
    engine::Ref<engine::GameObject> watchButton = nullptr;
  };

  std::string_view TypeName() const override { return "ButtonFocus"; }
  void Start() override;
  void Update() override;

  /// While not empty, the hint shown on every screen whichever device was used last: a replay
  /// names the keys that work it, since the game's own take nothing meanwhile.
  static inline std::string ReplayHint;

  std::vector<Group> groups;
  /// The camera the buttons are seen through.
  engine::Ref<engine::Camera> buttonCamera;
  /// Drawn round the focused button: a renderer whose mesh is fitted to the button.
  engine::Ref<engine::GameObject> focusFrame;
  /// Shows the hint: a text mesh with a renderer.
  engine::Ref<engine::GameObject> hintLabel;

 protected:
  /// A press still held as the screen goes acts on nothing.
  void OnDestroy() override;

 private:
  Group* GroupInUse();
  engine::GameObject* FocusedButton(Group& group);
  PlayerControls::Direction StepTaken();
  void MoveFocus(Group& group, const engine::GameObject& from, PlayerControls::Direction way);
  void ActOnKeys(const Group& group, engine::GameObject* focused);
  void TapIfShown(const engine::Ref<engine::GameObject>& button);
  glm::vec2 ScreenPointOf(const engine::GameObject& button) const;
  void DrawFocus(const engine::GameObject* button);
  void FitFrame(const engine::GameObject& button);
  void ShowHint(const Group* group);

  KeyFinger finger_;
  PlayerControls::Direction stick_ = PlayerControls::Direction::None;
  glm::vec2 frameSize_{0.0f};
};

}  // namespace game
