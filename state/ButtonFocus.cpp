#include "state/ButtonFocus.h"

#include <cmath>
#include <limits>

namespace game {

namespace {

using Direction = PlayerControls::Direction;
using Device = PlayerControls::Device;

// The frame stands this far out from its button, and its sides are this wide (world units).
constexpr float kFrameMargin = 0.08f;
constexpr float kFrameWidth = 0.07f;
// In front of the button, towards the camera.
constexpr float kFrameLift = 0.05f;
// How much a button off to the side counts against it, against one straight that way.
constexpr float kSidewaysWeight = 2.0f;

glm::vec2 UnitOf(Direction way) {
  switch (way) {
    case Direction::Left:
      return {-1.0f, 0.0f};
    case Direction::Right:
      return {1.0f, 0.0f};
    case Direction::Up:
      return {0.0f, 1.0f};
    case Direction::Down:
      return {0.0f, -1.0f};
    case Direction::None:
      break;
  }
  return {0.0f, 0.0f};
}

// A rectangle's outline of the given outer size, centred on the object.
std::shared_ptr<engine::Mesh> FrameMesh(glm::vec2 size, float width) {
  auto mesh = std::make_shared<engine::Mesh>();
  const glm::vec2 outer = size * 0.5f;
  const glm::vec2 inner = outer - width;
  for (const glm::vec2 half : {outer, inner}) {
    mesh->vertices.insert(
        mesh->vertices.end(),
        {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}});
  }
  mesh->uvs.assign(mesh->vertices.size(), glm::vec2(0.0f));
  mesh->colors.assign(mesh->vertices.size(), engine::kWhite);
  // Each side is a quad between an outer edge and the inner edge inside it.
  for (int side = 0; side < 4; ++side) {
    const int a = side, b = (side + 1) % 4;
    mesh->indices.insert(mesh->indices.end(), {a, b, b + 4, a, b + 4, a + 4});
  }
  return mesh;
}

glm::vec2 SizeOf(const engine::GameObject& button) {
  const auto* box = dynamic_cast<const engine::BoxCollider*>(button.collider().get());
  const glm::vec2 size = box ? glm::vec2(box->size) : glm::vec2(1.0f);
  return size * glm::vec2(button.transform().lossyScale());
}

// The hint for the device used last; none after a touch.
std::string HintFor(const ButtonFocus::Group& group, Device device) {
  if (device == Device::Keyboard) return group.keyHint;
  if (device == Device::Gamepad) return group.padHint;
  return "";
}

}  // namespace

// A stick held as the screen comes up moves nothing until it is let go.
void ButtonFocus::Start() {
  stick_ = PlayerControls::StickDirection();
  focusFrame->SetActive(false);
  hintLabel->renderer()->enabled = false;
}

void ButtonFocus::Update() {
  PlayerControls::NoteDeviceUsed();
  const Direction step = StepTaken();
  if (finger_.down() && !PlayerControls::ConfirmHeld()) finger_.Release();
  Group* group = GroupInUse();
  engine::GameObject* focused = group ? FocusedButton(*group) : nullptr;
  if (focused && step != Direction::None) {
    MoveFocus(*group, *focused, step);
    focused = FocusedButton(*group);
  }
  if (group) ActOnKeys(*group, focused);
  DrawFocus(focused);
  ShowHint(group);
}

void ButtonFocus::OnDestroy() {
  finger_.Cancel();
  Behaviour::OnDestroy();
}

ButtonFocus::Group* ButtonFocus::GroupInUse() {
  for (Group& group : groups) {
    if (group.panel->active()) return &group;
  }
  return nullptr;
}

// The focused button if it is shown, else the first shown one, which becomes the focused one.
engine::GameObject* ButtonFocus::FocusedButton(Group& group) {
  if (group.focused < group.buttons.size() && group.buttons[group.focused]->active()) {
    return group.buttons[group.focused].get();
  }
  for (size_t i = 0; i < group.buttons.size(); ++i) {
    if (!group.buttons[i]->active()) continue;
    group.focused = i;
    return group.buttons[i].get();
  }
  return nullptr;
}

// An arrow or the d-pad going down, or the stick pushed a new way.
Direction ButtonFocus::StepTaken() {
  const Direction stick = PlayerControls::StickDirection();
  const bool stickMoved = stick != Direction::None && stick != stick_;
  stick_ = stick;
  const Direction pressed = PlayerControls::StepPressed();
  return pressed != Direction::None ? pressed : stickMoved ? stick : Direction::None;
}

// To the shown button that way which is nearest, counting a step to the side as two straight
// on; the focus stays when there is none.
void ButtonFocus::MoveFocus(Group& group, const engine::GameObject& from,
                            PlayerControls::Direction way) {
  const glm::vec2 unit = UnitOf(way);
  const glm::vec2 start = ScreenPointOf(from);
  float best = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < group.buttons.size(); ++i) {
    const engine::GameObject& button = *group.buttons[i];
    if (!button.active() || &button == &from) continue;
    const glm::vec2 offset = ScreenPointOf(button) - start;
    const float ahead = glm::dot(offset, unit);
    if (ahead <= 0.0f) continue;
    const float sideways = std::abs(offset.x * unit.y - offset.y * unit.x);
    const float cost = ahead + kSidewaysWeight * sideways;
    if (cost < best) {
      best = cost;
      group.focused = i;
    }
  }
}

void ButtonFocus::ActOnKeys(const Group& group, engine::GameObject* focused) {
  if (focused && PlayerControls::ConfirmPressed()) finger_.Press(ScreenPointOf(*focused));
  if (PlayerControls::BackPressed()) TapIfShown(group.backButton);
  if (PlayerControls::RestartPressed()) TapIfShown(group.restartButton);
  if (PlayerControls::WatchPressed()) TapIfShown(group.watchButton);
}

void ButtonFocus::TapIfShown(const engine::Ref<engine::GameObject>& button) {
  if (button && button->active()) finger_.Tap(ScreenPointOf(*button));
}

glm::vec2 ButtonFocus::ScreenPointOf(const engine::GameObject& button) const {
  return glm::vec2(buttonCamera->WorldToScreenPoint(button.transform().position()));
}

void ButtonFocus::DrawFocus(const engine::GameObject* button) {
  const bool shown = button && PlayerControls::LastDevice != Device::Touch;
  if (shown != focusFrame->active()) focusFrame->SetActive(shown);
  if (!shown) return;
  FitFrame(*button);
  focusFrame->SetLayer(button->layer());
  focusFrame->transform().SetPosition(button->transform().position() -
                                      glm::vec3(0.0f, 0.0f, kFrameLift));
}

// The mesh is made again only when the button's size on screen changes (it grows when pressed).
void ButtonFocus::FitFrame(const engine::GameObject& button) {
  const glm::vec2 size = SizeOf(button) + 2.0f * kFrameMargin;
  if (size == frameSize_) return;
  frameSize_ = size;
  focusFrame->renderer()->mesh = FrameMesh(size, kFrameWidth);
}

void ButtonFocus::ShowHint(const Group* group) {
  const std::string hint = !ReplayHint.empty() ? ReplayHint
                           : group             ? HintFor(*group, PlayerControls::LastDevice)
                                               : "";
  hintLabel->renderer()->enabled = !hint.empty();
  hintLabel->textMesh()->text = hint;
}

}  // namespace game
