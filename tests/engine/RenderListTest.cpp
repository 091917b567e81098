/*
 * Checks the list of meshes the engine hands over for drawing against a second, simpler
 * calculation made here. For a frame, the helper finds the camera's pass, works out where the
 * vertices of the active renderers should land in pixels, and requires the same meshes at the same
 * places. This runs over the real run scene, driven by a bot, and over a single square placed near
 * the screen's edges. Two further tests cover when a frame is built and which moment of the world
 * it shows. A frame must be stepped before it is read.
 */
#include <map>
#include <string>
#include <vector>

#include "app/BotPilot.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "scenes/Scenes.h"
#include "state/SceneNames.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace engine;
using testing_support::EngineFixture;
using testing_support::GameFixture;

// A mesh's screen vertices worked out the plain way: every vertex through the object's full
// matrix and the camera's view, the mesh drawn when the box of those vertices meets the screen.
struct PlainMesh {
  bool drawn = false;
  std::vector<glm::vec2> vertices;
};

PlainMesh PlainMeshOnScreen(const Camera& camera, const Renderer& renderer) {
  // Only the camera's position is used, not its rotation, so this holds for a camera that is not
  // turned.
  const glm::vec2 eye(camera.transform().position());
  // Pixels per world unit. The orthographic size is half the visible height: a size of 5 shows 10
  // units, so the vertical scale is the screen height divided by 10.
  const glm::vec2 scale(Screen::width / (2.0f * camera.orthographicSize * Camera::aspect()),
                        Screen::height / (2.0f * camera.orthographicSize));
  const glm::mat4 toWorld = renderer.transform().localToWorldMatrix();
  PlainMesh plain;
  // Starts inside out so that the first vertex sets both corners. A mesh without vertices keeps
  // these values and counts as not drawn.
  glm::vec2 low(1e30f), high(-1e30f);
  for (glm::vec2 v : renderer.mesh->vertices) {
    const glm::vec2 world(toWorld * glm::vec4(v, 0.0f, 1.0f));
    const glm::vec2 screen =
        (world - eye) * scale + glm::vec2(Screen::width, Screen::height) * 0.5f;
    plain.vertices.push_back(screen);
    low = glm::min(low, screen);
    high = glm::max(high, screen);
  }
  // Touching the edge counts as on screen. The test uses the bounding box, so a turned mesh can
  // count as drawn when only an empty corner of its box reaches in.
  plain.drawn = high.x >= 0 && high.y >= 0 && low.x <= Screen::width && low.y <= Screen::height;
  return plain;
}

// Every mesh the camera's pass draws against the plain way: the same meshes, and their
// vertices within 1e-4 pixels.
void ExpectPlainMeshes(const World& world, const Camera& camera, const RenderList& frame) {
  // The pass is matched by object name, so cameras in a tested scene need different names.
  const CameraPass* pass = nullptr;
  for (const CameraPass& p : frame.passes) {
    if (p.cameraName == camera.gameObject().name()) pass = &p;
  }
  ASSERT_NE(pass, nullptr);
  std::map<int, const DrawItem*> drawn;
  for (const DrawItem& item : pass->items) {
    if (item.kind == DrawItem::Kind::Mesh) drawn[item.objectId] = &item;
  }
  // Counts the meshes that should be drawn. The loop finds missing or misplaced ones; comparing
  // this count with the pass at the end finds extra ones, such as a disabled renderer that was
  // drawn anyway.
  int expected = 0;
  world.ForEachActive<Renderer>([&](const Renderer& renderer) {
    const GameObject& object = renderer.gameObject();
    if (!renderer.enabled || object.textMesh() ||
        (camera.cullingMask & (1 << object.layer())) == 0) {
      return;
    }
    SCOPED_TRACE(object.name());
    const PlainMesh plain = PlainMeshOnScreen(camera, renderer);
    const auto found = drawn.find(object.instanceId());
    // A failed assertion here leaves only the lambda, so the remaining renderers are still
    // compared.
    ASSERT_EQ(found != drawn.end(), plain.drawn);
    if (!plain.drawn) return;
    ++expected;
    const std::vector<DrawVertex>& vertices = found->second->vertices;
    ASSERT_EQ(vertices.size(), plain.vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
      EXPECT_NEAR(vertices[i].position.x, plain.vertices[i].x, 1e-4f);
      EXPECT_NEAR(vertices[i].position.y, plain.vertices[i].y, 1e-4f);
    }
  });
  EXPECT_EQ(static_cast<int>(drawn.size()), expected);
}

class RenderListRunTest : public GameFixture {
 protected:
  void DriveTo(int frames) {
    // The target is a total frame count, not a number of steps: going from 90 to 600 takes 510
    // more. A target already reached does nothing.
    while (engineRef().frames() < frames) {
      bot_.Act(world());
      Step();
    }
  }
  game::BotPilot bot_;
};

// The run scene's frames, with the bot driving, draw what the plain way draws.
TEST_F(RenderListRunTest, TheRunSceneDrawsTheMeshesOnScreenWhereTheirVerticesAre) {
  game::RegisterScenes(scenes_);
  ASSERT_TRUE(engineRef().LoadScene(game::RunScene));
  // Must rise, because the run continues from one stop to the next.
  for (int frames : {1, 90, 600, 1200}) {
    SCOPED_TRACE(frames);
    DriveTo(frames);
    ExpectPlainMeshes(world(), *Camera::main(), frame());
  }
}

class RenderListTest : public EngineFixture {
 protected:
  // A camera at the origin showing 17.8 by 10 units, and a unit square under a parent.
  void BuildSquare(glm::vec3 parentAt, glm::vec3 parentScale, glm::vec3 at, float turn) {
    Build([&](Scene& scene) {
      auto& eye = scene.Create("Eye");
      eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
      camera_ = &eye.AddComponent<Camera>();
      auto& parent = scene.Create("Parent");
      parent.transform().SetPosition(parentAt);
      parent.transform().SetLocalScale(parentScale);
      auto& square = scene.Create("Square", &parent);
      square.transform().SetLocalPosition(at);
      square.transform().SetLocalEulerAngles({0.0f, 0.0f, turn});
      square.AddComponent<Renderer>();
    });
  }
  Camera* camera_ = nullptr;
};

TEST_F(RenderListTest, AMeshIsDrawnWhenAnyOfItIsOnTheScreen) {
  // The view reaches about 8.9 units sideways and 5 up or down. A square at 9.2 begins at 8.7 and
  // shows; at 9.5 it begins at 9.0 and does not, but turned by 45 degrees its corner reaches 9.5 -
  // 0.71 = 8.79. The shrunk one sits at 37 * 0.25 = 9.25 and begins at 9.125; at full size it
  // would begin at 8.75 and show, so the parent's scale must apply to size as well as position.
  const struct {
    const char* name;
    glm::vec3 parentAt;
    glm::vec3 parentScale;
    glm::vec3 at;
    float turn;
    bool drawn;
  } cases[] = {
      {"in the middle", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 0, true},
      {"over the right edge", {0, 0, 0}, {1, 1, 1}, {9.2f, 0, 0}, 0, true},
      {"beyond the right edge", {0, 0, 0}, {1, 1, 1}, {9.5f, 0, 0}, 0, false},
      {"turned so a corner reaches in", {0, 0, 0}, {1, 1, 1}, {9.5f, 0, 0}, 45, true},
      {"below the bottom", {0, 0, 0}, {1, 1, 1}, {0, -5.6f, 0}, 0, false},
      {"under a parent far away", {40, 0, 0}, {1, 1, 1}, {0, 0, 0}, 0, false},
      {"brought back by its parent", {40, 0, 0}, {1, 1, 1}, {-40, 0, 0}, 0, true},
      {"grown onto the screen", {0, 0, 0}, {4, 4, 1}, {2.3f, 0, 0}, 0, true},
      {"shrunk off the screen", {0, 0, 0}, {0.25f, 0.25f, 1}, {37, 0, 0}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BuildSquare(c.parentAt, c.parentScale, c.at, c.turn);
    Step();
    // The expected answer is written out by hand, so an error shared by the engine and the plain
    // calculation would still show.
    EXPECT_EQ(frame().Draws("Square"), c.drawn);
    ExpectPlainMeshes(world(), *camera_, frame());
  }
}

TEST_F(RenderListTest, TheFrameReadAfterAStepShowsTheWorldAsThatFrameLeftIt) {
  BuildSquare({0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 0);
  Step();
  // Copied by value, to compare with later frames.
  const glm::vec2 drawnAt = frame().Find("Square")->vertices[0].position;
  FindObject("Square")->transform().SetPosition({3.0f, 0.0f, 0.0f});
  // The square has moved, but no frame has run since, so the old position must still be there.
  EXPECT_EQ(frame().Find("Square")->vertices[0].position, drawnAt);
  Step();
  EXPECT_GT(frame().Find("Square")->vertices[0].position.x, drawnAt.x);
}

// A headless run nobody reads builds no frame; once a reader keeps frames, each is built.
TEST(HeadlessFramesTest, FramesAreBuiltOnlyOnceSomeoneKeepsThem) {
  // Declared before the engine and so destroyed after it: the folder, backend and scenes outlive
  // the engine that was given them.
  const platform_tests::TempFolder data;
  HeadlessBackend backend(1.0 / 60);
  SceneRegistry scenes;
  scenes.Register("Square", [](Scene& scene) {
    scene.Create("Eye").AddComponent<Camera>();
    scene.Create("Square").AddComponent<Renderer>();
  });
  Engine::Options options;
  options.dataDir = data.path();
  Engine engine(backend, scenes, options);
  ASSERT_TRUE(engine.LoadScene("Square"));
  EXPECT_FALSE(backend.WantsFrame());
  engine.RunFrame();
  EXPECT_EQ(backend.lastFrame().passes.size(), 0u);
  // Asking to keep frames builds nothing by itself; the next frame run is the first one recorded.
  backend.KeepFrames();
  EXPECT_TRUE(backend.WantsFrame());
  engine.RunFrame();
  EXPECT_TRUE(backend.lastFrame().Draws("Square"));
}

}  // namespace
