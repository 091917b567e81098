#include "run/ScrollingBackdrop.h"

#include "state/Names.h"

namespace game {

namespace {

// The picture drifts this many times slower than the world.
constexpr float kSpeedDivisor = 10000.0f;

}  // namespace

void ScrollingBackdrop::Start() {
  scroll = 0.0f;
}

void ScrollingBackdrop::LateUpdate() {
  KeepLevelWithFollowed();
  ScrollWithSpeed();
}

void ScrollingBackdrop::KeepLevelWithFollowed() {
  glm::vec3 position = transform().position();
  position.x = followed->transform().position().x;
  transform().SetPosition(position);
}

// Added once a frame, not scaled by the frame time.
void ScrollingBackdrop::ScrollWithSpeed() {
  scroll += followed->rigidbody()->velocity().x / kSpeedDivisor;
  backdrop->renderer()->material().SetTextureOffset(ScrollTextureName, {scroll, 0.0f});
}

}  // namespace game
