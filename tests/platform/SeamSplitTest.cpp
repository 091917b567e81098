#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/sdl/SeamSplit.h"

namespace {

using namespace engine;
using engine::sdl::SplitAtSeams;

// A 100 x 100 square at the origin whose uvs run from `low` to `high`, as a quad mesh's corners.
struct Square {
  glm::vec2 low, high;
  bool mirrored = false;

  std::vector<DrawVertex> Corners() const {
    std::vector<DrawVertex> corners;
    const glm::vec2 at[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (glm::vec2 f : at) {
      const glm::vec2 uvFraction = mirrored ? glm::vec2(1.0f - f.x, f.y) : f;
      corners.push_back({f * 100.0f, low + (high - low) * uvFraction, kWhite});
    }
    return corners;
  }
  // The uv the square has at a position.
  glm::vec2 UvAt(glm::vec2 position) const {
    glm::vec2 f = position / 100.0f;
    if (mirrored) f.x = 1.0f - f.x;
    return low + (high - low) * f;
  }
};

struct SplitCase {
  const char* name;
  Square square;
  int pieces;
};

void PrintTo(const SplitCase& c, std::ostream* out) {
  *out << c.name;
}

class SeamSplitTest : public ::testing::TestWithParam<SplitCase> {};

// Each piece lies within one repeat (uvs 0..1), its corners sit where the square has the uvs
// they stand for (up to whole repeats), and the pieces tile the square.
TEST_P(SeamSplitTest, PiecesStayWithinOneRepeatAndTileTheQuad) {
  const SplitCase& c = GetParam();
  const std::vector<DrawVertex> corners = c.square.Corners();
  const std::vector<DrawVertex> pieces = SplitAtSeams(std::span<const DrawVertex, 4>(corners));
  ASSERT_EQ(pieces.size(), 4u * c.pieces);
  float area = 0.0f;
  for (size_t first = 0; first < pieces.size(); first += 4) {
    for (size_t i = first; i < first + 4; ++i) {
      const DrawVertex& v = pieces[i];
      EXPECT_GE(v.uv.x, -1e-4f);
      EXPECT_LE(v.uv.x, 1.0f + 1e-4f);
      EXPECT_GE(v.uv.y, -1e-4f);
      EXPECT_LE(v.uv.y, 1.0f + 1e-4f);
      const glm::vec2 repeats = c.square.UvAt(v.position) - v.uv;
      EXPECT_NEAR(repeats.x, std::round(repeats.x), 1e-3f) << "piece corner " << i;
      EXPECT_NEAR(repeats.y, std::round(repeats.y), 1e-3f) << "piece corner " << i;
    }
    const glm::vec2 size = pieces[first + 2].position - pieces[first].position;
    area += std::abs(size.x * size.y);
  }
  EXPECT_NEAR(area, 100.0f * 100.0f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    UvRanges, SeamSplitTest,
    ::testing::Values(SplitCase{"OneRepeat", {{0, 0}, {1, 1}}, 1},
                      SplitCase{"OneRepeatFarFromZero", {{3, -2}, {4, -1}}, 1},
                      SplitCase{"ScrolledByHalf", {{0.5f, 0}, {1.5f, 1}}, 2},
                      SplitCase{"ScrolledBack", {{-0.25f, 0}, {0.75f, 1}}, 2},
                      SplitCase{"TwiceEachWay", {{0, 0}, {2, 2}}, 4},
                      SplitCase{"FrameOfAStrip", {{0.25f, 0.5f}, {0.5f, 0.75f}}, 1},
                      SplitCase{"LongScrollScaledByTwo", {{10.5f, 0}, {12.5f, 1}}, 3},
                      SplitCase{"Mirrored", {{0.5f, 0}, {1.5f, 1}, true}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
