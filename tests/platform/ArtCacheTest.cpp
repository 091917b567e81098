/*
 * Draws small SVG files through ArtCache on an offscreen renderer and checks the width of the
 * textures it makes and whether it calls them opaque. Art is first rasterised at the size it is
 * drawn, then kept or remade as later draws ask for other sizes. Since earlier draws affect later
 * ones, each case that measures sizes uses a cache of its own.
 */
#include <initializer_list>
#include <vector>

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/platform/sdl/ArtCache.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "tests/platform/TempFolder.h"

namespace {

using engine::sdl::ArtCache;
using engine::sdl::OffscreenRenderer;
using platform_tests::TempFolder;

// Twice as wide as high, covering all of it; and the same with a clear corner.
constexpr const char* kCoveredSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)"
    R"(<rect x="0" y="0" width="64" height="32" fill="#3080f0"/></svg>)";
constexpr const char* kCornerClearSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)"
    R"(<rect x="8" y="0" width="56" height="32" fill="#3080f0"/></svg>)";

// Asks SDL for the texture's real width, which may differ from the width drawn.
int WidthOf(const ArtCache::Art& art) {
  int width = 0;
  SDL_QueryTexture(art.texture, nullptr, nullptr, &width, nullptr);
  return width;
}

class ArtCacheTest : public ::testing::Test {
 protected:
  ArtCacheTest() {
    assets_.Write("art/covered.svg", kCoveredSvg);
    assets_.Write("art/corner_clear.svg", kCornerClearSvg);
  }

  // The width of the texture drawn at each width in turn, in one scene.
  std::vector<int> WidthsDrawn(ArtCache& cache, std::initializer_list<float> widths) {
    std::vector<int> rasterised;
    for (const float width : widths) {
      rasterised.push_back(WidthOf(cache.Get("covered", {width, width / 2})));
    }
    return rasterised;
  }

  // The order matters: the renderer needs the folder's path and the cache needs the renderer, and
  // destruction in reverse order lets the cache go first.
  TempFolder assets_;
  OffscreenRenderer screen_{{assets_.path(), {}}};
  ArtCache cache_{screen_.renderer(), assets_.path() / "art"};
};

TEST_F(ArtCacheTest, ArtIsRasterisedAtItsDrawnSizeAndGrowsOnlyWellBeyondIt) {
  struct Case {
    const char* what;
    std::initializer_list<float> drawn;
    std::vector<int> expected;
  };
  // 340 is 1.13 times 300 and keeps the texture. 350 is 1.17 times, so it is remade with a quarter
  // to spare, 437.5 rounded to 438, which then also serves 430.
  const Case cases[] = {
      {"kept while drawn smaller", {300.0f, 120.0f, 40.0f}, {300, 300, 300}},
      {"kept up to 1.15 times larger", {300.0f, 340.0f}, {300, 300}},
      {"made with room beyond", {300.0f, 350.0f, 430.0f}, {300, 438, 438}},
      {"never past 2048", {1900.0f, 3000.0f, 5000.0f}, {1900, 2048, 2048}},
      {"never under 16", {3.0f}, {16}},
  };
  for (const Case& c : cases) {
    ArtCache cache(screen_.renderer(), assets_.path() / "art");
    EXPECT_EQ(WidthsDrawn(cache, c.drawn), c.expected) << c.what;
  }
}

TEST_F(ArtCacheTest, ANewSceneKeepsWhatTheLastOneDrewWhenItIsNotFarTooLarge) {
  struct Case {
    float before, after;
    int expected;
  };
  // In a new scene 300 still serves 200, but is three times too large for 100 and is remade at
  // exactly that. 400 is too far beyond it and gives 400 times 1.25, or 500.
  const Case cases[] = {{300.0f, 200.0f, 300}, {300.0f, 100.0f, 100}, {300.0f, 400.0f, 500}};
  for (const Case& c : cases) {
    ArtCache cache(screen_.renderer(), assets_.path() / "art");
    cache.Get("covered", {c.before, c.before / 2});
    cache.BeginScene();
    EXPECT_EQ(WidthOf(cache.Get("covered", {c.after, c.after / 2})), c.expected)
        << c.before << " then " << c.after;
  }
}

TEST_F(ArtCacheTest, ArtThatCoversItsWholeCanvasIsOpaque) {
  // 301 wide makes a height of 150.5: a last row only half covered, made opaque too.
  for (const float width : {300.0f, 301.0f}) {
    ArtCache cache(screen_.renderer(), assets_.path() / "art");
    EXPECT_TRUE(cache.Get("covered", {width, width / 2}).opaque) << width;
  }
  EXPECT_FALSE(cache_.Get("corner_clear", {300, 150}).opaque);
  // Art that does not exist still gets an answer, and it is not opaque.
  EXPECT_FALSE(cache_.Get("no_such_art", {300, 150}).opaque);
}

}  // namespace
