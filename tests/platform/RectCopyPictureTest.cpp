#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <glm/trigonometric.hpp>

#include <gtest/gtest.h>

#include "app/BotPilot.h"
#include "scenes/Scenes.h"
#include "state/SceneNames.h"
#include "tests/platform/RenderTestSupport.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GeometryRenderer.h"

namespace {

using namespace engine;
using namespace platform_tests;
using engine::sdl::OffscreenRenderer;

// How far a picture is from another: the mean difference of a colour channel over the whole
// image, and the largest such mean over a block of 16 x 16 pixels, both in 255ths. A channel of
// a pixel differs by how far it lies outside the range of that channel among the pixels of the
// other picture within one pixel: what shifting the picture by less than a pixel explains does
// not count. SDL's software renderer maps textures onto triangles a texel short (a texture
// drawn at its own size shows one texel twice, and the soft edges of texts go), so the
// triangles show detail up to a pixel from where the copies show it.
struct Difference {
  double mean = 0.0;
  double worstBlock = 0.0;
};

constexpr int kBlock = 16;

int OutsideRange(int value, int low, int high) {
  return std::max({0, low - value, value - high});
}

int ShiftedDifference(const OffscreenRenderer& a, const OffscreenRenderer& b, int column, int row) {
  Pixel low{255, 255, 255, 255}, high{0, 0, 0, 0};
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const Pixel p = b.PixelAt(std::clamp(column + dx, 0, Screen::width - 1),
                                std::clamp(row + dy, 0, Screen::height - 1));
      low = {std::min(low.r, p.r), std::min(low.g, p.g), std::min(low.b, p.b), 0};
      high = {std::max(high.r, p.r), std::max(high.g, p.g), std::max(high.b, p.b), 0};
    }
  }
  const Pixel p = a.PixelAt(column, row);
  return OutsideRange(p.r, low.r, high.r) + OutsideRange(p.g, low.g, high.g) +
         OutsideRange(p.b, low.b, high.b);
}

Difference Compare(const OffscreenRenderer& a, const OffscreenRenderer& b) {
  Difference difference;
  double total = 0.0;
  for (int top = 0; top < Screen::height; top += kBlock) {
    for (int left = 0; left < Screen::width; left += kBlock) {
      double block = 0.0;
      for (int row = top; row < top + kBlock; ++row) {
        for (int column = left; column < left + kBlock; ++column) {
          block += ShiftedDifference(a, b, column, row);
        }
      }
      total += block;
      difference.worstBlock = std::max(difference.worstBlock, block / (3 * kBlock * kBlock));
    }
  }
  difference.mean = total / (3.0 * Screen::width * Screen::height);
  return difference;
}

// Quads drawn as rectangle copies leave the picture as drawing every item as triangles made it.
class RectCopyPictureTest : public testing_support::GameFixture {
 protected:
  // `worstBlock` is the most a block may differ.
  static void ExpectSamePicture(const RenderList& frame, double worstBlock = 8.0) {
    OffscreenRenderer copies({GAME_ASSET_DIR, {}}), triangles({GAME_ASSET_DIR, {}});
    copies.Draw(frame);
    testing_support::GeometryRenderer(triangles.renderer(), GAME_ASSET_DIR).Draw(frame);
    const Difference difference = Compare(copies, triangles);
    EXPECT_LT(difference.mean, 2.0);
    EXPECT_LT(difference.worstBlock, worstBlock);
  }

  void LoadGameScene(const char* name) {
    game::RegisterScenes(scenes_);
    ASSERT_TRUE(engineRef().LoadScene(name));
  }
};

// Seen at a few moments of a run the bot plays: on the ground, in the air, with the gauges
// at different levels.
TEST_F(RectCopyPictureTest, TheRunLooksAsItDidAsTriangles) {
  LoadGameScene(game::RunScene);
  game::BotPilot bot;
  for (const int seconds : {8, 11, 14}) {
    while (engine::Time::frameCount() < seconds * 60) {
      bot.Act(world());
      Step();
    }
    SCOPED_TRACE(seconds);
    ExpectSamePicture(frame());
  }
}

TEST_F(RectCopyPictureTest, TheMainMenuLooksAsItDidAsTriangles) {
  LoadGameScene(game::MainMenuScene);
  Step(60);
  ExpectSamePicture(frame());
}

// A square of art `size` pixels wide about `center`, turned anticlockwise, maybe mirrored.
DrawItem TurnedArt(const std::string& art, glm::vec2 center, float size, float degrees,
                   bool mirrored) {
  DrawItem item = Quad({0, 0}, {1, 1}, kWhite, std::make_shared<Texture>(Texture{art, false}));
  const float turn = glm::radians(degrees);
  for (DrawVertex& v : item.vertices) {
    glm::vec2 local = (v.uv - 0.5f) * size;
    if (mirrored) local.x = -local.x;
    v.position = center + glm::vec2(local.x * std::cos(turn) - local.y * std::sin(turn),
                                    local.x * std::sin(turn) + local.y * std::cos(turn));
  }
  return item;
}

DrawItem TurnedText(const std::string& text, glm::vec2 at, float degrees) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.text = text;
  item.pixelHeight = 40.0f;
  item.anchorPoint = at;
  item.rotationDegrees = degrees;
  item.outline = 0.08f;
  item.color = {1.0f, 0.85f, 0.3f, 1.0f};
  return item;
}

TEST_F(RectCopyPictureTest, TurnedAndMirroredArtAndTextLookAsTheyDidAsTriangles) {
  const float turns[] = {0.0f, 90.0f, 180.0f, 270.0f, 30.0f};
  std::vector<DrawItem> items;
  for (int i = 0; i < 5; ++i) {
    const float x = 140.0f + 250.0f * i;
    items.push_back(TurnedArt("vehicle_body", {x, 600}, 160, turns[i], false));
    items.push_back(TurnedArt("button_play", {x, 420}, 120, turns[i], true));
    items.push_back(TurnedText("Flip!", {x, 220}, turns[i]));
  }
  RenderList frame = OnePass(std::move(items), {0.2f, 0.3f, 0.5f, 1.0f});
  frame.screenTexts.push_back(TurnedText("Best 12,345", {640, 60}, 90.0f));
  // SDL stretches a turned copy and then turns it smoothly where the triangles take the
  // nearest texel, so the sharp edges of art turned by 30 degrees differ a little more.
  ExpectSamePicture(frame, 12.0);
}

}  // namespace
