#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include <gtest/gtest.h>

#include "tests/platform/RenderTestSupport.h"
#include "tests/platform/ScopedEnvironment.h"
#include "tests/platform/TempFolder.h"

namespace {

using namespace engine;
using namespace platform_tests;
using engine::sdl::OffscreenRenderer;

constexpr Pixel kRedPixel{255, 0, 0, 255};
constexpr Pixel kGreenPixel{0, 255, 0, 255};
constexpr Pixel kBluePixel{0, 0, 255, 255};
constexpr Pixel kYellowPixel{255, 255, 0, 255};
constexpr Pixel kMagentaPixel{255, 0, 255, 255};
constexpr Pixel kBlackPixel{0, 0, 0, 255};

// Red on the left half, green on the right.
constexpr const char* kLeftRightSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
    R"(<rect x="0" y="0" width="32" height="64" fill="#ff0000"/>)"
    R"(<rect x="32" y="0" width="32" height="64" fill="#00ff00"/></svg>)";
// Yellow on the top half, blue on the bottom.
constexpr const char* kTopBottomSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
    R"(<rect x="0" y="0" width="64" height="32" fill="#ffff00"/>)"
    R"(<rect x="0" y="32" width="64" height="32" fill="#0000ff"/></svg>)";

// Eight upright bands of colour, one for each mix of full red, green and blue, from black at the
// left to white at the right.
Pixel BandPixel(int band) {
  auto full = [&](int bit) { return static_cast<std::uint8_t>(band >> bit & 1 ? 255 : 0); };
  return {full(0), full(1), full(2), 255};
}

std::string BandsSvg() {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)";
  for (int band = 0; band < 8; ++band) {
    const Pixel p = BandPixel(band);
    char fill[8];
    std::snprintf(fill, sizeof fill, "#%02x%02x%02x", p.r, p.g, p.b);
    svg += "<rect x=\"" + std::to_string(8 * band) + R"(" y="0" width="8" height="32" fill=")" +
           fill + R"("/>)";
  }
  return svg + "</svg>";
}

TexturePtr MakeTexture(const std::string& name, bool repeat) {
  return std::make_shared<Texture>(Texture{name, repeat});
}

bool Near(Pixel a, Pixel b, int tolerance) {
  auto close = [&](int x, int y) { return std::abs(x - y) <= tolerance; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

class OffscreenRendererTest : public ::testing::Test {
 protected:
  OffscreenRendererTest() {
    assets_.Write("art/left_right.svg", kLeftRightSvg);
    assets_.Write("art/top_bottom.svg", kTopBottomSvg);
    assets_.Write("art/bands.svg", BandsSvg());
    assets_.Write("art/broken.svg", "this is not a drawing");
    screen_ = std::make_unique<OffscreenRenderer>(sdl::SdlRenderer::Options{assets_.path(), {}});
  }

  TempFolder assets_;
  std::unique_ptr<OffscreenRenderer> screen_;
};

TEST_F(OffscreenRendererTest, PlainQuadCoversItsVerticesWithTheOriginAtTheBottomLeft) {
  screen_->Draw(OnePass({Quad({100, 50}, {300, 150}, kRed)}));
  struct Case {
    int column, row;
    Pixel expected;
  };
  // Image rows count down from the top: logical y 50..150 is rows 570..670.
  const Case cases[] = {
      {200, 620, kRedPixel},   // the middle of the quad
      {102, 668, kRedPixel},   // near its bottom left corner
      {298, 572, kRedPixel},   // near its top right corner
      {200, 100, kBluePixel},  // where the quad would be with y pointing down
      {90, 620, kBluePixel},   // left of it
      {310, 620, kBluePixel},  // right of it
      {200, 560, kBluePixel},  // above it
      {200, 680, kBluePixel},  // below it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screen_->PixelAt(c.column, c.row), c.expected) << c.column << ", " << c.row;
  }
}

TEST_F(OffscreenRendererTest, VertexColoursTintAndFadeOverWhatIsBelow) {
  struct Case {
    Color color;
    Pixel expected;
  };
  const Case cases[] = {
      {{1, 1, 1, 1}, {255, 255, 255, 255}},
      {{1, 0.5f, 0, 1}, {255, 128, 0, 255}},
      {{1, 0, 0, 0.5f}, {128, 0, 128, 255}},  // half red over the blue clear colour
      {{1, 0, 0, 0}, kBluePixel},             // faded out
  };
  for (const Case& c : cases) {
    screen_->Draw(OnePass({Quad({0, 0}, {100, 100}, c.color)}));
    const Pixel drawn = At(*screen_, {50, 50});
    EXPECT_TRUE(Near(drawn, c.expected, 2)) << ::testing::PrintToString(drawn);
  }
}

TEST_F(OffscreenRendererTest, APassThatDoesNotClearDrawsOverTheEarlierOne) {
  for (const bool secondClears : {false, true}) {
    RenderList frame = OnePass({Quad({0, 0}, {100, 100}, kRed)});
    frame.passes.push_back({"Hud", secondClears, kGreen, {Quad({200, 0}, {300, 100}, kBlack)}});
    screen_->Draw(frame);
    EXPECT_EQ(At(*screen_, {50, 50}), secondClears ? kGreenPixel : kRedPixel);
    EXPECT_EQ(At(*screen_, {250, 50}), kBlackPixel);
  }
}

TEST_F(OffscreenRendererTest, ParticlesDrawEveryQuadOfTheEmitter) {
  DrawItem particles = Quad({10, 10}, {30, 30}, kRed);
  particles.kind = DrawItem::Kind::Particles;
  const DrawItem second = Quad({500, 400}, {520, 420}, kRed);
  for (const DrawVertex& v : second.vertices) particles.vertices.push_back(v);
  for (int index : second.indices) particles.indices.push_back(index + 4);
  screen_->Draw(OnePass({particles}));
  EXPECT_EQ(At(*screen_, {20, 20}), kRedPixel);
  EXPECT_EQ(At(*screen_, {510, 410}), kRedPixel);
  EXPECT_EQ(At(*screen_, {200, 200}), kBluePixel);
}

// The texture's placement in u, and the colours expected at 1/8, 3/8, 5/8 and 7/8 of the
// quad's width (red and green halves side by side).
struct PlacementCase {
  const char* name;
  float offset;
  float scale;
  Pixel expected[4];
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
  *out << c.name;
}

class TexturePlacementTest : public OffscreenRendererTest,
                             public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(TexturePlacementTest, RepeatingTextureShowsThePartItsOffsetAndScaleSelect) {
  const PlacementCase& c = GetParam();
  DrawItem quad = Quad({0, 100}, {800, 300}, kWhite, MakeTexture("left_right", true));
  quad.textureOffset = {c.offset, 0.0f};
  quad.textureScale = {c.scale, 1.0f};
  screen_->Draw(OnePass({quad}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(At(*screen_, {100.0f + 200.0f * i, 200.0f}), c.expected[i]) << "eighth " << 2 * i + 1;
  }
}

constexpr Pixel R = kRedPixel;
constexpr Pixel G = kGreenPixel;
INSTANTIATE_TEST_SUITE_P(Placements, TexturePlacementTest,
                         ::testing::Values(PlacementCase{"Unmoved", 0.0f, 1.0f, {R, R, G, G}},
                                           PlacementCase{"HalfOn", 0.5f, 1.0f, {G, G, R, R}},
                                           PlacementCase{"HalfBack", -0.5f, 1.0f, {G, G, R, R}},
                                           PlacementCase{"WholeRepeat", 1.0f, 1.0f, {R, R, G, G}},
                                           PlacementCase{"FarOn", 7.25f, 1.0f, {R, G, G, R}},
                                           PlacementCase{"Twice", 0.0f, 2.0f, {R, G, R, G}},
                                           PlacementCase{"Mirrored", 0.0f, -1.0f, {G, G, R, R}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A 200-pixel square of the red-and-green texture about (400, 360), turned and mirrored as an
// object's transform would; corners on whole pixels, as SDL's rectangle shortcut wants them.
DrawItem TurnedQuad(float degrees, bool mirrored) {
  DrawItem item = Quad({0, 0}, {1, 1}, kWhite, MakeTexture("left_right", false));
  const float turn = glm::radians(degrees);
  for (DrawVertex& v : item.vertices) {
    glm::vec2 local = (v.uv - 0.5f) * 200.0f;
    if (mirrored) local.x = -local.x;
    const glm::vec2 turned(local.x * std::cos(turn) - local.y * std::sin(turn),
                           local.x * std::sin(turn) + local.y * std::cos(turn));
    v.position = glm::round(glm::vec2(400, 360) + turned);
  }
  return item;
}

TEST_F(OffscreenRendererTest, TurnedAndMirroredArtShowsItsTextureTurnedAndMirrored) {
  struct Case {
    float degrees;
    bool mirrored;
    glm::vec2 redAt, greenAt;
  };
  const glm::vec2 left(350, 360), right(450, 360), below(400, 310), above(400, 410);
  const Case cases[] = {
      {0, false, left, right},
      {0, true, right, left},
      {90, false, below, above},
      {180, false, right, left},
      {270, false, above, below},
      {90, true, above, below},
      {30, false, {357, 335}, {443, 385}},
  };
  for (const Case& c : cases) {
    screen_->Draw(OnePass({TurnedQuad(c.degrees, c.mirrored)}, kBlack));
    EXPECT_EQ(At(*screen_, c.redAt), kRedPixel) << c.degrees << (c.mirrored ? " mirrored" : "");
    EXPECT_EQ(At(*screen_, c.greenAt), kGreenPixel) << c.degrees << (c.mirrored ? " mirrored" : "");
  }
}

// SDL's software rasteriser overflows on large triangles of large textures unless they are cut
// up: before that was done these crashed or drew garbage.
TEST_F(OffscreenRendererTest, LargeArtDrawnAsTrianglesStaysInsideItsTexture) {
  struct Case {
    const char* what;
    float degrees;
    Color rightColor;  // a different colour on the right corners takes the triangle path too
  };
  const Case cases[] = {{"turned", 2.0f, kWhite}, {"shaded", 0.0f, {1, 1, 1, 0.99f}}};
  for (const Case& c : cases) {
    DrawItem quad = Quad({-60, -40}, {1340, 760}, kWhite, MakeTexture("left_right", false));
    quad.vertices[1].color = quad.vertices[2].color = c.rightColor;
    const float turn = glm::radians(c.degrees);
    for (DrawVertex& v : quad.vertices) {
      const glm::vec2 d = v.position - glm::vec2(640, 360);
      v.position = glm::vec2(640, 360) + glm::vec2(d.x * std::cos(turn) - d.y * std::sin(turn),
                                                   d.x * std::sin(turn) + d.y * std::cos(turn));
    }
    screen_->Draw(OnePass({quad}, kBlack));
    for (const float y : {100.0f, 360.0f, 620.0f}) {
      for (const float x : {100.0f, 400.0f, 600.0f}) {
        EXPECT_TRUE(Near(At(*screen_, {x, y}), kRedPixel, 4)) << c.what << " at " << x << ", " << y;
      }
      for (const float x : {700.0f, 1000.0f, 1270.0f}) {
        EXPECT_TRUE(Near(At(*screen_, {x, y}), kGreenPixel, 4))
            << c.what << " at " << x << ", " << y;
      }
    }
  }
}

// A scrolling backdrop: a repeating texture shown once across a quad as large as the screen, so
// rasterised 2048 wide, and scrolled by a fraction of a repeat, so that its seam crosses the
// screen. SDL's software renderer draws such a quad as two triangles too large for it; left whole,
// they showed the bands shifted, broken along the quad's diagonal and jumping at the seam.
TEST_F(OffscreenRendererTest, LargeScrolledTextureShowsTheRightBandOnBothSidesOfItsSeam) {
  constexpr float kWidth = Screen::width;
  constexpr float kBandWidth = kWidth / 8.0f;
  constexpr float kMargin = 8.0f;  // stay clear of the blending at the edges of the bands
  for (const float offset : {0.3f, 0.71f, -0.45f}) {
    DrawItem quad = Quad({0, 0}, {kWidth, Screen::height}, kWhite, MakeTexture("bands", true));
    quad.textureOffset = {offset, 0.0f};
    screen_->Draw(OnePass({quad}, kBlack));
    const float seam = (std::ceil(offset) - offset) * kWidth;
    std::vector<float> columns = {seam - kMargin, seam + kMargin};
    for (float x = kBandWidth / 2 - std::fmod(offset * kWidth, kBandWidth); x < kWidth;
         x += kBandWidth) {
      if (x > 0) columns.push_back(x);
    }
    for (const float x : columns) {
      const float u = offset + x / kWidth;
      const Pixel expected = BandPixel(static_cast<int>((u - std::floor(u)) * 8.0f));
      for (const float y : {40.0f, 360.0f, 680.0f}) {
        const Pixel drawn = At(*screen_, {x, y});
        EXPECT_TRUE(Near(drawn, expected, 8))
            << "offset " << offset << " at " << x << ", " << y << ": "
            << ::testing::PrintToString(drawn) << " instead of "
            << ::testing::PrintToString(expected);
      }
    }
  }
}

TEST_F(OffscreenRendererTest, TexturesKeepTheirTopUpAndRepeatUpwards) {
  struct Case {
    float offsetV;
    Pixel low, high;
  };
  const Case cases[] = {{0.0f, kBluePixel, kYellowPixel}, {0.5f, kYellowPixel, kBluePixel}};
  for (const Case& c : cases) {
    DrawItem quad = Quad({100, 100}, {300, 500}, kWhite, MakeTexture("top_bottom", true));
    quad.textureOffset = {0.0f, c.offsetV};
    screen_->Draw(OnePass({quad}, kBlack));
    EXPECT_EQ(At(*screen_, {200, 150}), c.low) << "offset " << c.offsetV;
    EXPECT_EQ(At(*screen_, {200, 450}), c.high) << "offset " << c.offsetV;
  }
}

// A quad with two corners in one place is a triangle, as ground pieces against a slope are.
TEST_F(OffscreenRendererTest, AQuadFoldedIntoATriangleDrawsThatTriangle) {
  const glm::vec2 corners[][4] = {
      {{100, 100}, {300, 100}, {300, 100}, {100, 300}},  // the right angle at the lower left
      {{100, 100}, {300, 100}, {300, 300}, {100, 100}},  // at the lower right
  };
  const glm::ivec2 inside[] = {{130, 130}, {270, 130}};
  const glm::ivec2 outside[] = {{270, 270}, {130, 270}};
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    DrawItem quad = Quad({0, 0}, {1, 1}, kWhite, MakeTexture("left_right", false));
    for (int k = 0; k < 4; ++k) quad.vertices[k].position = corners[c][k];
    screen_->Draw(OnePass({quad}, kBlack));
    EXPECT_NE(At(*screen_, inside[c]), kBlackPixel);
    EXPECT_EQ(At(*screen_, outside[c]), kBlackPixel);
  }
}

// Whether the art drawn over the square from (0, 0) to (256, 256) is the magenta and black
// checker.
bool ShowsThePlaceholder(const OffscreenRenderer& screen) {
  int magenta = 0, black = 0;
  for (int x = 4; x < 256; x += 8) {
    const Pixel p = At(screen, {static_cast<float>(x), 100.0f});
    magenta += p == kMagentaPixel;
    black += p == kBlackPixel;
  }
  return magenta > 4 && black > 4;
}

TEST_F(OffscreenRendererTest, MissingOrBrokenArtDrawsAPlaceholderAndIsReportedOnce) {
  for (const std::string name : {"no_such_art", "broken"}) {
    ::testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) {
      screen_->Draw(OnePass({Quad({0, 0}, {256, 256}, kWhite, MakeTexture(name, false))}));
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(errors, "'" + name + "'"), 1) << errors;
    EXPECT_TRUE(ShowsThePlaceholder(*screen_)) << name;
  }
}

// The pixels of the square from (0, 0) to (256, 256).
std::vector<Pixel> SquarePixels(const OffscreenRenderer& screen) {
  std::vector<Pixel> pixels;
  for (int row = Screen::height - 256; row < Screen::height; ++row) {
    for (int column = 0; column < 256; ++column) pixels.push_back(screen.PixelAt(column, row));
  }
  return pixels;
}

// SVG art cut short can parse into part of its picture or none of it: wherever the cut falls,
// the art is drawn whole or as the placeholder with a message naming its file.
TEST_F(OffscreenRendererTest, ArtCutShortDrawsThePlaceholderAndNamesItsFile) {
  std::ifstream file(std::filesystem::path(GAME_ASSET_DIR) / "art" / "decor_bush.svg",
                     std::ios::binary);
  const std::string whole{std::istreambuf_iterator<char>(file), {}};
  ASSERT_TRUE(whole.ends_with("</svg>\n"));
  const size_t closingTag = whole.size() - std::string("</svg>\n").size();
  assets_.Write("art/whole.svg", whole);
  screen_->Draw(OnePass({Quad({0, 0}, {256, 256}, kWhite, MakeTexture("whole", false))}));
  const std::vector<Pixel> picture = SquarePixels(*screen_);
  ASSERT_FALSE(ShowsThePlaceholder(*screen_));

  std::vector<size_t> cuts = {closingTag, closingTag + 1, closingTag + 5, whole.size() - 1};
  for (int part = 0; part < 24; ++part) cuts.push_back(whole.size() * part / 24);
  for (const size_t cut : cuts) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " of " + std::to_string(whole.size()));
    const std::string name = "cut_" + std::to_string(cut);
    assets_.Write("art/" + name + ".svg", whole.substr(0, cut));
    ::testing::internal::CaptureStderr();
    screen_->Draw(OnePass({Quad({0, 0}, {256, 256}, kWhite, MakeTexture(name, false))}));
    const std::string errors = ::testing::internal::GetCapturedStderr();
    if (cut == whole.size() - 1) {  // only the last line's end is gone
      EXPECT_EQ(errors, "");
      EXPECT_EQ(SquarePixels(*screen_), picture);
    } else {
      EXPECT_EQ(Occurrences(errors, name + ".svg"), 1) << errors;
      EXPECT_TRUE(ShowsThePlaceholder(*screen_));
    }
  }
}

// The box around the pixels that differ from the clear colour, in image pixels.
struct LitBox {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  int count = 0;
  bool empty() const { return count == 0; }
  float centerX() const { return (left + right) / 2.0f; }
  float centerY() const { return (top + bottom) / 2.0f; }
};

LitBox FindLit(const OffscreenRenderer& screen, Pixel background) {
  LitBox box;
  for (int row = 0; row < Screen::height; ++row) {
    for (int column = 0; column < Screen::width; ++column) {
      if (Near(screen.PixelAt(column, row), background, 8)) continue;
      box.left = std::min(box.left, column);
      box.right = std::max(box.right, column);
      box.top = std::min(box.top, row);
      box.bottom = std::max(box.bottom, row);
      ++box.count;
    }
  }
  return box;
}

DrawItem Text(const std::string& text, TextAnchor anchor, Color color = kWhite) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.text = text;
  item.pixelHeight = 48.0f;
  item.anchorPoint = {640.0f, 360.0f};
  item.anchor = anchor;
  item.color = color;
  return item;
}

RenderList ScreenText(DrawItem text, Color clear = kBlack) {
  RenderList frame = OnePass({}, clear);
  frame.screenTexts.push_back(std::move(text));
  return frame;
}

TEST_F(OffscreenRendererTest, TextDrawsInItsColour) {
  screen_->Draw(ScreenText(Text("Hello", TextAnchor::MiddleCenter, kRed)));
  const LitBox box = FindLit(*screen_, kBlackPixel);
  ASSERT_GT(box.count, 200);
  const Pixel middle = screen_->PixelAt(static_cast<int>(box.centerX()), 0);
  EXPECT_EQ(middle, kBlackPixel);
  int red = 0, other = 0;
  for (int row = box.top; row <= box.bottom; ++row) {
    for (int column = box.left; column <= box.right; ++column) {
      const Pixel p = screen_->PixelAt(column, row);
      if (p == kBlackPixel) continue;
      (p.g < 16 && p.b < 16 ? red : other) += 1;
    }
  }
  EXPECT_GT(red, 10 * other);
}

// Text anchored at the middle of the screen (image column 640, row 360): which side of the
// anchor its box lies on.
TEST_F(OffscreenRendererTest, TextSitsOnItsAnchor) {
  constexpr float kSlack = 16.0f;  // room for the font's side bearings, ascent and descent
  for (int index = 0; index < 9; ++index) {
    const auto anchor = static_cast<TextAnchor>(index);
    screen_->Draw(ScreenText(Text("Hello", anchor)));
    const LitBox box = FindLit(*screen_, kBlackPixel);
    ASSERT_FALSE(box.empty()) << index;
    switch (index % 3) {
      case 0:  // left: the text starts at the anchor
        EXPECT_NEAR(box.left, 640, kSlack) << index;
        break;
      case 1:
        EXPECT_NEAR(box.centerX(), 640, kSlack) << index;
        break;
      case 2:
        EXPECT_NEAR(box.right, 640, kSlack) << index;
        break;
    }
    switch (index / 3) {
      case 0:  // upper: the text hangs below the anchor
        EXPECT_NEAR(box.top, 360, kSlack) << index;
        break;
      case 1:
        EXPECT_NEAR(box.centerY(), 360, kSlack) << index;
        break;
      case 2:
        EXPECT_NEAR(box.bottom, 360, kSlack) << index;
        break;
    }
  }
}

TEST_F(OffscreenRendererTest, RotatedTextTurnsAnticlockwiseAboutItsAnchor) {
  DrawItem text = Text("Hello world", TextAnchor::MiddleLeft);
  text.rotationDegrees = 90.0f;
  screen_->Draw(ScreenText(text));
  const LitBox box = FindLit(*screen_, kBlackPixel);
  ASSERT_FALSE(box.empty());
  EXPECT_GT(box.bottom - box.top, 3 * (box.right - box.left));
  EXPECT_NEAR(box.bottom, 360, 16);  // it reads upwards from the anchor
  EXPECT_NEAR(box.centerX(), 640, 16);
}

TEST_F(OffscreenRendererTest, AnOutlineDarkensTheEdgeOfTheText) {
  const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  for (const float outline : {0.0f, 0.1f}) {
    DrawItem text = Text("Hello", TextAnchor::MiddleCenter);
    text.outline = outline;
    screen_->Draw(ScreenText(text, grey));
    int dark = 0;
    for (int row = 300; row < 420; ++row) {
      for (int column = 500; column < 780; ++column) dark += screen_->PixelAt(column, row).r < 60;
    }
    EXPECT_EQ(dark > 50, outline > 0.0f) << "outline " << outline << ": " << dark << " dark";
  }
}

// A font file that cannot be used gives way to the default font, which draws the same texts as
// when no font is asked for; when no font can be used, texts are left out. Either way one
// message names the file.
TEST_F(OffscreenRendererTest, AFontThatIsNotAFontFallsBackToTheDefaultOneWithOneMessage) {
  assets_.Write("not_a_font.ttf", "these are not the glyphs you are looking for");
  assets_.Write("not_a_font_either.ttf", "");
  const std::filesystem::path bad = assets_.path() / "not_a_font.ttf";
  const std::filesystem::path alsoBad = assets_.path() / "not_a_font_either.ttf";
  const std::filesystem::path missing = assets_.path() / "missing.ttf";
  struct Case {
    const char* name;
    std::filesystem::path font;
    const char* gameFont;
    std::vector<std::filesystem::path> defaultFonts;
    bool drawn;
    std::string named;
    const char* says;
  };
  const Case cases[] = {
      {"the font asked for", bad, "", {}, true, "not_a_font.ttf", "not a font"},
      {"GAME_FONT", {}, bad.c_str(), {}, true, "not_a_font.ttf", "texts use"},
      {"a missing font", missing, "", {}, true, "missing.ttf", "not found"},
      {"the fallback too", bad, "", {alsoBad}, false, "not_a_font.ttf", "texts are not drawn"},
      {"no font at all", {}, "", {missing}, false, "no font found", "texts are not drawn"},
  };
  screen_->Draw(ScreenText(Text("Hello", TextAnchor::MiddleCenter)));
  const LitBox usual = FindLit(*screen_, kBlackPixel);
  ASSERT_GT(usual.count, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnvironment gameFont("GAME_FONT", c.gameFont);
    ::testing::internal::CaptureStderr();
    OffscreenRenderer screen({assets_.path(), c.font, c.defaultFonts});
    for (int frame = 0; frame < 3; ++frame) {
      screen.Draw(ScreenText(Text("Hello", TextAnchor::MiddleCenter)));
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(errors, "\n"), 1) << errors;
    EXPECT_EQ(Occurrences(errors, c.named), 1) << errors;
    EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
    const LitBox box = FindLit(screen, kBlackPixel);
    if (c.drawn) {
      EXPECT_EQ(box.count, usual.count);
      EXPECT_EQ(box.left, usual.left);
      EXPECT_EQ(box.top, usual.top);
    } else {
      EXPECT_TRUE(box.empty()) << box.count;
    }
  }
}

TEST_F(OffscreenRendererTest, SavesTheImageAsAPngOfTheScreensSize) {
  screen_->Draw(OnePass({}));
  const std::filesystem::path file = assets_.path() / "shot.png";
  ASSERT_TRUE(screen_->SavePng(file));
  std::ifstream png(file, std::ios::binary);
  unsigned char head[24] = {};
  png.read(reinterpret_cast<char*>(head), sizeof head);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 1), 3), "PNG");
  const auto bigEndian = [&](int at) {
    return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
  };
  EXPECT_EQ(bigEndian(16), Screen::width);
  EXPECT_EQ(bigEndian(20), Screen::height);
}

TEST_F(OffscreenRendererTest, AScreenshotThatCannotBeWrittenIsReported) {
  screen_->Draw(OnePass({}));
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(screen_->SavePng(assets_.path() / "no" / "such" / "folder" / "shot.png"));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("shot.png"), std::string::npos);
}

}  // namespace
