#include "engine/platform/sdl/TextCache.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/sdl/OffscreenRenderer.h"
#include "tests/platform/TempFolder.h"

namespace {

using engine::sdl::TextCache;

// What the textures not drawn in the last frame may hold, and room for those drawn in it.
constexpr size_t kUnusedBytesKept = size_t{4} << 20;
constexpr size_t kRoomForAFrame = size_t{1} << 20;

// A score that counts up every frame leaves a texture behind each frame; the cache frees them
// once they hold a few megabytes, while a text drawn every frame keeps its texture, and a text
// no longer drawn goes after five seconds.
TEST(TextCacheTest, TextsLeftBehindHoldAFewMegabytesAtMostAndGoWithinFiveSeconds) {
  platform_tests::TempFolder assets;
  engine::sdl::OffscreenRenderer screen({assets.path(), {}});
  TextCache cache(screen.renderer(), {}, {});
  auto drawSteady = [&] {
    return cache.Get("BEST 99999", 48.0f, 0.08f, TextCache::Align::Center, 1.0f).texture;
  };
  SDL_Texture* steady = drawSteady();
  ASSERT_NE(steady, nullptr);
  cache.EndFrame();
  const size_t steadyBytes = cache.bytes();

  size_t most = 0;
  for (int frame = 0; frame < 400; ++frame) {
    EXPECT_EQ(drawSteady(), steady);
    cache.Get(std::to_string(100000 + 17 * frame), 96.0f, 0.08f, TextCache::Align::Left, 1.0f);
    cache.EndFrame();
    most = std::max(most, cache.bytes());
  }
  EXPECT_GT(most, kUnusedBytesKept / 2);  // the texts left behind were kept for a while
  EXPECT_LE(most, kUnusedBytesKept + kRoomForAFrame);

  for (int frame = 0; frame < 300; ++frame) {
    EXPECT_EQ(drawSteady(), steady);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.bytes(), steadyBytes);
}

}  // namespace
