#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/sdl/OffscreenRenderer.h"
#include "run/VehicleController.h"
#include "scenes/Scenes.h"
#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace game;
using engine::sdl::OffscreenRenderer;
using testing_support::GameFixture;

// The run's frame drawn for real (offscreen): each part shows where the scene puts it.
class RunSceneFrameTest : public GameFixture {
 protected:
  void SetUp() override {
    RegisterScenes(scenes_);
    ASSERT_TRUE(engineRef().LoadScene(RunScene));
    Step(90);  // the vehicle has landed and the first frames have been drawn
  }

  // The frame without the named object's items.
  engine::RenderList Without(const std::string& name) const {
    engine::RenderList list = frame();
    for (auto& pass : list.passes) {
      std::erase_if(pass.items,
                    [&](const engine::DrawItem& item) { return item.objectName == name; });
    }
    return list;
  }

  // A world point seen by the main camera, as a pixel of the image (rows from the top).
  glm::ivec2 PixelOf(glm::vec3 world) {
    engine::Camera* camera = engine::Camera::main();
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    return {static_cast<int>(screen.x), engine::Screen::height - 1 - static_cast<int>(screen.y)};
  }

  // True when the named object changes the picture at a pixel.
  bool Shows(const std::string& name, glm::ivec2 at) {
    OffscreenRenderer with({GAME_ASSET_DIR, {}}), without({GAME_ASSET_DIR, {}});
    with.Draw(frame());
    without.Draw(Without(name));
    return !(with.PixelAt(at.x, at.y) == without.PixelAt(at.x, at.y));
  }
};

TEST_F(RunSceneFrameTest, TheVehicleIsDrawnWhereItsTransformIs) {
  const glm::vec3 body = FindObject("Vehicle")->transform().position();
  EXPECT_TRUE(Shows("Vehicle", PixelOf(body)));
  EXPECT_FALSE(Shows("Vehicle", PixelOf(body + glm::vec3(1.2f, 0.0f, 0.0f))));
  EXPECT_FALSE(Shows("Vehicle", PixelOf(body + glm::vec3(0.0f, 0.6f, 0.0f))));
  const glm::vec3 wheel = FindObject("WheelB")->transform().position();
  EXPECT_TRUE(Shows("WheelB", PixelOf(wheel)));
}

TEST_F(RunSceneFrameTest, TheGroundTheBackdropAndTheGaugesAreInThePicture) {
  const glm::vec3 body = FindObject("Vehicle")->transform().position();
  const glm::ivec2 underground = PixelOf(body - glm::vec3(0.0f, 0.8f, 0.0f));
  EXPECT_TRUE(Shows("Ground", underground));
  OffscreenRenderer picture({GAME_ASSET_DIR, {}});
  picture.Draw(frame());
  const auto earth = picture.PixelAt(underground.x, underground.y);
  EXPECT_GT(earth.r, earth.b);  // earth colours, not sky
  EXPECT_TRUE(Shows("Backdrop", {1100, 300}));
  // The first stage gauge, full at the start, in the top left corner.
  EXPECT_TRUE(Shows("GaugeFill", {150, 40}));
}

}  // namespace
