// Frame times of drawing a render list off screen (SDL's software renderer, 1280 x 720) through
// SdlRenderer, against the same frame drawn with bare SDL calls from what is prepared once: art
// rasterised at the size the frame draws it, quads as SDL_RenderCopy(Ex)F copies, the opaque
// backdrop copied unblended, the other meshes as SDL_RenderGeometry. The ratio of the two is
// SdlRenderer's own cost: conversion to copies and vertices, cache look-ups, seam splits, and
// art scaled from the size it was rasterised at. Also the time to rasterise the splash art.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BaselineRenderer.h"
#include "bench/RunFrames.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/render/RenderList.h"

namespace {

using namespace engine;

using FrameSource = RenderList (*)();

// SampleFrame() goes round these ten by index, so each is the art of 30 of its 300 props.
const char* const kPropArt[] = {
    "target_crate",    "target_cone", "target_balloon", "target_pin",  "obstacle_rock",
    "obstacle_barrel", "decor_bush",  "decor_cactus",   "decor_rocks", "wheel"};
const char* const kParticleArt[] = {"particle_smoke", "particle_spark", "particle_dust"};

// Makes a new Texture on each call, so items with the same art share its name but not the object.
TexturePtr Art(const std::string& name, bool repeat = false) {
  return std::make_shared<Texture>(Texture{name, repeat});
}

// A square of `size` pixels about `center`, turned by `degrees`, added to `item`.
void AddQuad(DrawItem& item, glm::vec2 center, float size, float degrees, Color color) {
  // The factor turns degrees into radians; c and s are half the size times cosine and sine. For
  // size 40 at 0 degrees, c is 20 and s is 0, so the corners are (-20, -20), (20, -20), (20, 20)
  // and (-20, 20); at 90 degrees the first becomes (20, -20).
  const float c = std::cos(degrees * 0.0174533f) * size * 0.5f;
  const float s = std::sin(degrees * 0.0174533f) * size * 0.5f;
  const glm::vec2 corners[] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
  const glm::vec2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Indices start after the vertices already there, so many quads can share one item: the second
  // quad gets 4, 5, 6, 4, 6, 7.
  const int first = static_cast<int>(item.vertices.size());
  for (int k = 0; k < 4; ++k) item.vertices.push_back({center + corners[k], uvs[k], color});
  for (int index : {0, 1, 2, 0, 2, 3}) item.indices.push_back(first + index);
}

DrawItem Backdrop(const std::string& art, glm::vec2 low, glm::vec2 high, glm::vec2 offset,
                  glm::vec2 scale) {
  DrawItem item;
  // Marked as repeating because the offsets and scales passed in reach past one texture width, as
  // 0.37 plus 1.0 does.
  item.texture = Art(art, true);
  item.textureOffset = offset;
  item.textureScale = scale;
  item.vertices = {{low, {0, 0}, kWhite},
                   {{high.x, low.y}, {1, 0}, kWhite},
                   {high, {1, 1}, kWhite},
                   {{low.x, high.y}, {0, 1}, kWhite}};
  item.indices = {0, 1, 2, 0, 2, 3};
  return item;
}

// Leaves vertices and indices empty, so ReportSize() counts no triangles for a text.
DrawItem Text(const std::string& text, float height, glm::vec2 at, TextAnchor anchor,
              float outline) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.text = text;
  item.pixelHeight = height;
  item.anchorPoint = at;
  item.anchor = anchor;
  item.outline = outline;
  return item;
}

// Scrolling backdrops, 300 props and 300 particles in one pass; world and screen texts.
RenderList SampleFrame() {
  // The fixed seed gives the same layout on each call within one build, so the benchmarks of the
  // sample draw the same picture and their times can be compared. Adding or moving a draw from
  // random shifts the values after it.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(0.0f, Screen::width), y(0.0f, Screen::height);
  std::uniform_real_distribution<float> size(24.0f, 96.0f), turn(0.0f, 360.0f), fade(0.3f, 1.0f);
  CameraPass pass{"MainCamera", true, {0.5f, 0.7f, 0.9f, 1.0f}, {}};
  pass.items.push_back(Backdrop("backdrop", {0, 0}, {1280, 720}, {0.37f, 0.0f}, {1.0f, 1.0f}));
  pass.items.push_back(Backdrop("ground_fill", {0, 0}, {1280, 160}, {2.6f, 0.0f}, {4.0f, 1.0f}));
  for (int i = 0; i < 300; ++i) {
    DrawItem prop;
    prop.texture = Art(kPropArt[i % std::size(kPropArt)]);
    // Each prop is an item of its own. Every third is turned, and as 3 and 10 share no factor,
    // each art is turned in 10 of its 30 uses.
    AddQuad(prop, {x(random), y(random)}, size(random), i % 3 == 0 ? turn(random) : 0.0f, kWhite);
    pass.items.push_back(std::move(prop));
  }
  for (const char* art : kParticleArt) {
    // One item per art holds 100 quads, unlike the props. Sizes of 24 to 96 shrink to between 9.6
    // and 38.4 pixels.
    DrawItem particles;
    particles.kind = DrawItem::Kind::Particles;
    particles.texture = Art(art);
    for (int i = 0; i < 100; ++i) {
      AddQuad(particles, {x(random), y(random)}, size(random) * 0.4f, turn(random),
              {1.0f, 1.0f, 1.0f, fade(random)});
    }
    particles.particleCount = 100;
    pass.items.push_back(std::move(particles));
  }
  pass.items.push_back(Text("+250", 40.0f, {900, 400}, TextAnchor::MiddleCenter, 0.08f));
  pass.items.push_back(Text("FLIP!", 56.0f, {640, 500}, TextAnchor::MiddleCenter, 0.08f));
  RenderList frame;
  frame.passes.push_back(std::move(pass));
  frame.screenTexts = {Text("12345", 48.0f, {20, 700}, TextAnchor::UpperLeft, 0.0f),
                       Text("BEST 99999", 28.0f, {1260, 700}, TextAnchor::UpperRight, 0.0f),
                       Text("x3", 36.0f, {640, 680}, TextAnchor::UpperCenter, 0.1f),
                       Text("Tilt to land level", 24.0f, {640, 40}, TextAnchor::LowerCenter, 0.0f)};
  return frame;
}

sdl::SdlRenderer::Options DrawOptions() {
  return {GAME_ASSET_DIR, {}};
}

// For the sample frame the triangles are 2 * 2 for the backdrops, 300 * 2 for the props and 300 *
// 2 for the particles: 1204.
void ReportSize(benchmark::State& state, const RenderList& frame) {
  size_t triangles = 0;
  for (const CameraPass& pass : frame.passes) {
    for (const DrawItem& item : pass.items) triangles += item.indices.size() / 3;
  }
  state.counters["items"] = static_cast<double>(frame.itemCount());
  state.counters["triangles"] = static_cast<double>(triangles);
}

// The frame through SdlRenderer, its caches warm.
void BM_SdlRenderer(benchmark::State& state, FrameSource source) {
  const RenderList frame = source();
  sdl::OffscreenRenderer screen(DrawOptions());
  // This draw is outside the timed loop, so filling the caches is not counted.
  screen.Draw(frame);
  for (auto _ : state) screen.Draw(frame);
  ReportSize(state, frame);
}

// The frame through SdlRenderer with its first screen text changing every frame, as a score
// counting up does: one text rendered by SDL2_ttf per frame.
void BM_SdlRendererChangingText(benchmark::State& state, FrameSource source) {
  RenderList frame = source();
  sdl::OffscreenRenderer screen(DrawOptions());
  screen.Draw(frame);
  int score = 0;
  for (auto _ : state) {
    // Each number is new to this screen, so its text cannot be one drawn before. A frame without
    // screen texts is timed unchanged.
    if (!frame.screenTexts.empty()) frame.screenTexts.front().text = std::to_string(++score);
    screen.Draw(frame);
  }
  ReportSize(state, frame);
}

// The frame as SdlRenderer draws it after the run's start, where the camera is closest in: its
// art rasterised then, larger than this frame draws it.
void BM_SdlRendererAfterZoom(benchmark::State& state, FrameSource source) {
  const RenderList frame = source();
  sdl::OffscreenRenderer screen(DrawOptions());
  screen.Draw(bench::RunSceneFirstFrame());
  screen.Draw(frame);
  for (auto _ : state) screen.Draw(frame);
  ReportSize(state, frame);
}

// The frame with bare SDL calls from copies, geometry and textures prepared once.
void BM_BareSdl(benchmark::State& state, FrameSource source) {
  const RenderList frame = source();
  sdl::OffscreenRenderer screen(DrawOptions());
  sdl::BaselineRenderer bare(screen.renderer(), frame, GAME_ASSET_DIR);
  bare.Draw();
  for (auto _ : state) bare.Draw();
  ReportSize(state, frame);
}

// The same frame without its texts, to read the texts' share.
RenderList SampleFrameWithoutTexts() {
  // Texts sit in two places, the screen texts and the "+250" and "FLIP!" items inside the pass,
  // and both have to go.
  RenderList frame = SampleFrame();
  frame.screenTexts.clear();
  for (CameraPass& pass : frame.passes) {
    std::erase_if(pass.items,
                  [](const DrawItem& item) { return item.kind == DrawItem::Kind::Text; });
  }
  return frame;
}

// The splash art, as large as the screen, rasterised and drawn once by a new renderer.
void BM_RasteriseSplash(benchmark::State& state) {
  DrawItem splash;
  splash.texture = Art("splash");
  AddQuad(splash, {Screen::width / 2.0f, Screen::height / 2.0f}, Screen::width, 0.0f, kWhite);
  RenderList frame;
  frame.passes.push_back({"MainCamera", true, kWhite, {splash}});
  for (auto _ : state) {
    state.PauseTiming();
    sdl::OffscreenRenderer screen(DrawOptions());
    state.ResumeTiming();
    screen.Draw(frame);
  }
}

BENCHMARK_CAPTURE(BM_SdlRenderer, sample, &SampleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SdlRenderer, sample_without_texts, &SampleFrameWithoutTexts)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SdlRendererChangingText, sample, &SampleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSdl, sample, &SampleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SdlRenderer, run_scene, &bench::RunSceneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SdlRendererAfterZoom, run_scene, &bench::RunSceneFrame)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSdl, run_scene, &bench::RunSceneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasteriseSplash)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
