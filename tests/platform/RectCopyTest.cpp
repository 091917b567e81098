/*
 * Checks when CopyOfQuad can turn four textured vertices into one SDL copy, and which source,
 * destination, angle and flip it then gives. Quad builds a rectangle of known place and turn, a
 * test may shift or spoil its corners, and CopyOf returns nothing when the conversion is refused.
 * Corners have y up, while destinations are checked with y down on a screen 720 high.
 */
#include <array>
#include <cmath>
#include <optional>

#include <glm/trigonometric.hpp>

#include <gtest/gtest.h>

#include "engine/platform/sdl/RectCopy.h"

namespace {

using namespace engine;
using engine::sdl::CopyOfQuad;
using engine::sdl::RectCopy;

constexpr glm::ivec2 kTexture(100, 50);

// A 100 x 50 quad about (300, 200) (logical, y up), turned anticlockwise, maybe mirrored.
std::array<DrawVertex, 4> Quad(float degrees, bool mirrored = false) {
  const glm::vec2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::array<DrawVertex, 4> quad;
  const float turn = glm::radians(degrees);
  for (int k = 0; k < 4; ++k) {
    glm::vec2 local = (uvs[k] - 0.5f) * glm::vec2(kTexture);
    // Positions flip while the uvs stay, so the texture's left edge lands on the right. This comes
    // before the turn, as the angles expected of mirrored quads assume.
    if (mirrored) local.x = -local.x;
    // At 90 degrees the corner with uv (1, 1) has local (50, 25), turns to (-25, 50) and lands at
    // (275, 250).
    quad[k] = {glm::vec2(300, 200) + glm::vec2(local.x * std::cos(turn) - local.y * std::sin(turn),
                                               local.x * std::sin(turn) + local.y * std::cos(turn)),
               uvs[k], kWhite};
  }
  return quad;
}

std::optional<RectCopy> CopyOf(const std::array<DrawVertex, 4>& quad) {
  RectCopy copy;
  if (!CopyOfQuad(quad, kTexture, 1.0f, copy)) return std::nullopt;
  return copy;
}

TEST(RectCopyTest, ARectangleOfTheTextureBecomesACopyTurnedAndMirroredAsItIs) {
  struct Case {
    float degrees;
    bool mirrored;
    double angle;
    SDL_RendererFlip flip;
  };
  // SDL turns clockwise on a screen whose y runs down: an anticlockwise turn is negative.
  const Case cases[] = {{0, false, 0, SDL_FLIP_NONE},        {90, false, -90, SDL_FLIP_NONE},
                        {180, false, 180, SDL_FLIP_NONE},    {270, false, 90, SDL_FLIP_NONE},
                        {30, false, -30, SDL_FLIP_NONE},     {0, true, 0, SDL_FLIP_HORIZONTAL},
                        {90, true, -90, SDL_FLIP_HORIZONTAL}};
  for (const Case& c : cases) {
    const std::optional<RectCopy> copy = CopyOf(Quad(c.degrees, c.mirrored));
    ASSERT_TRUE(copy) << c.degrees;
    EXPECT_NEAR(copy->angle, c.angle, 1e-3) << c.degrees << (c.mirrored ? " mirrored" : "");
    EXPECT_EQ(copy->flip, c.flip) << c.degrees << (c.mirrored ? " mirrored" : "");
    EXPECT_EQ(copy->source.w, 100);
    EXPECT_EQ(copy->source.h, 50);
    EXPECT_NEAR(copy->destination.w, 100, 0.01);
    EXPECT_NEAR(copy->destination.x + copy->destination.w / 2, 300, 0.51);
    EXPECT_NEAR(copy->destination.y + copy->destination.h / 2, 720 - 200, 0.51);
  }
}

TEST(RectCopyTest, AnUprightCopyIsCutToTheScreenWithTheTexelsUnderIt) {
  std::array<DrawVertex, 4> quad = Quad(0);
  // Half the quad is now off the left edge, so 50 of the 100 texels are skipped and the rest start
  // at x 0.
  for (DrawVertex& v : quad) v.position.x -= 300;  // from -50 to 50
  const std::optional<RectCopy> copy = CopyOf(quad);
  ASSERT_TRUE(copy);
  EXPECT_NEAR(copy->destination.x, 0, 0.01);
  EXPECT_NEAR(copy->destination.w, 50, 0.01);
  EXPECT_EQ(copy->source.x, 50);
  EXPECT_EQ(copy->source.w, 50);
}

TEST(RectCopyTest, QuadsThatAreNoRectangleOfTheTextureStayTriangles) {
  std::array<DrawVertex, 4> folded = Quad(0), shaded = Quad(0), beyond = Quad(0), skewed = Quad(0);
  // One defect per quad: a corner folded onto its neighbour, a corner at half alpha, uvs past the
  // texture's edge, and a side pushed 20 pixels along into a parallelogram.
  folded[2].position = folded[1].position;
  shaded[1].color = {1, 1, 1, 0.5f};
  beyond[1].uv.x = beyond[2].uv.x = 2.0f;
  skewed[2].position.x += 20;
  skewed[3].position.x += 20;
  for (const auto& quad : {folded, shaded, beyond, skewed}) EXPECT_FALSE(CopyOf(quad));
}

}  // namespace
