#include <memory>

#include "tests/platform/RenderTestSupport.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using namespace platform_tests;

class SceneRenderTest : public testing_support::EngineFixture {
 protected:
  TempFolder assets_;
};

// A red unit square at (-3, 2) and a text at (3, -2) seen by a camera of orthographic size 5 at
// the origin: 72 pixels to a unit, the origin in the middle of the screen.
TEST_F(SceneRenderTest, TheFrameOfABuiltSceneDrawsWhereItsCameraSeesIt) {
  Build([](Scene& scene) {
    auto& camera = scene.Create("MainCamera");
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<Camera>().backgroundColor = kBlack;
    auto& box = scene.Create("Box");
    box.transform().SetPosition({-3.0f, 2.0f, 0.0f});
    box.AddComponent<Renderer>().SetSharedMaterial(std::make_shared<Material>(nullptr, kRed));
    auto& label = scene.Create("Label");
    label.transform().SetPosition({3.0f, -2.0f, 0.0f});
    label.AddComponent<TextMesh>().text = "Go";
    label.AddComponent<Renderer>();
  });
  Step();
  sdl::OffscreenRenderer screen({assets_.path(), {}});
  screen.Draw(frame());

  const Pixel red{255, 0, 0, 255}, black{0, 0, 0, 255};
  EXPECT_EQ(At(screen, {640 - 216, 360 + 144}), red);
  EXPECT_EQ(At(screen, {640 - 216, 360 - 144}), black);  // where it would be upside down
  EXPECT_EQ(At(screen, {640 + 216, 360 + 144}), black);  // where it would be mirrored
  int lit = 0;
  for (int x = 640 + 216 - 30; x < 640 + 216 + 30; ++x) {
    for (int y = 360 - 144 - 15; y < 360 - 144 + 15; ++y) lit += At(screen, {x, y}).r > 128;
  }
  EXPECT_GT(lit, 20);
}

}  // namespace
