/*
 * Registers the frame step by name, which the repeating call begun in Start uses to shift the
 * materials together.
 */
#include "hud/TextureFrameCycler.h"

#include "state/Names.h"

namespace game {

namespace {

// Each frame is a quarter of the strip's width.
constexpr float kFrameWidth = 0.25f;
constexpr int kSteppedMaterials = 4;
constexpr float kFramePeriod = 0.2f;

}  // namespace

TextureFrameCycler::TextureFrameCycler() {
  RegisterMethod(game::AdvanceFrame, [this] { AdvanceFrame(); });
}

void TextureFrameCycler::Start() {
  frameOffset = 0.0f;
  InvokeRepeating(game::AdvanceFrame, engine::Random::value(), kFramePeriod);
}

void TextureFrameCycler::AdvanceFrame() {
  frameOffset += kFrameWidth;
  // Quarter steps are exact in binary, so after 0.75 the sum is exactly 1.0 and wraps to 0.
  if (frameOffset >= 1.0f) frameOffset = 0.0f;
  for (int i = 0; i < kSteppedMaterials; ++i) {
    materials.at(i)->SetTextureOffset(ScrollTextureName, {frameOffset, 0.0f});
  }
}

}  // namespace game
