/*
 * Stores a best run on disk, plays the run scene and checks how its ghost appears in the drawn
 * frame. StoreBest must come before StartRun, because the ghost is taken from the stored run when
 * a run begins. From then on Step moves time forward, and the tests compare the ghost's transform,
 * the draw order and the edge markers with the poses that were stored. The last tests cover a
 * missing or damaged recording and the key that hides the ghost.
 */
#include "run/GhostRun.h"

#include <cmath>
#include <fstream>

#include "app/BestRunFile.h"
#include "app/RunRecorder.h"
#include "scenes/CourseSections.h"
#include "scenes/Scenes.h"
#include "state/Names.h"
#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"

namespace {

using game::GhostRun;
using game::RunRecording;

// Given to both the stored run and the recorder, so the two agree on the version.
constexpr const char* kVersion = "test";
// Where the vehicle starts a run.
const glm::vec2 kStart{2.0f, game::kCourseHeight + 0.6f};

// The run scene as the program plays it: recorded, its ghost given the stored best run.
class GhostRunTest : public testing_support::GameFixture {
 protected:
  void SetUp() override { game::RegisterScenes(scenes_); }

  // The only stored best run: one stored earlier does not stand in its way.
  void StoreBest(const std::vector<RunRecording::Pose>& poses) {
    std::filesystem::remove(dataDir_ / "best_run.txt");
    // Both files have to go: every run stored here scores the same 100, so none would beat an
    // earlier one. Removing a file that is not there is no error.
    std::filesystem::remove(dataDir_ / "best_run.txt.prev");
    RunRecording run;
    run.gameVersion = kVersion;
    run.score = 100;
    run.frameSeconds = {1.0 / 60.0};
    run.poses = poses;
    ASSERT_TRUE(bestRun_.Offer(run));
  }

  void StartRun() { ASSERT_TRUE(engineRef().LoadScene(game::RunScene)); }

  void PressGhostKey() {
    KeyDown(game::GhostKey);
    Step();
    // Released in a frame of its own, so that the next call counts as a new press. One call
    // therefore takes two frames.
    KeyUp(game::GhostKey);
    Step();
  }

  // Where the main camera draws the middle of the named object's first item, in pixels.
  glm::vec2 DrawnMiddle(const std::string& name) const {
    // The object must be drawn in this frame, so check Draws before asking for its middle.
    const engine::DrawItem* item = frame().Find(name);
    glm::vec2 sum{0.0f};
    for (const engine::DrawVertex& vertex : item->vertices) sum += vertex.position;
    return sum / static_cast<float>(item->vertices.size());
  }

  // The index of the first item of the named object in the main camera's pass.
  long DrawIndex(const std::string& name) const {
    const auto& items = frame().passes.front().items;
    const auto found = std::find_if(items.begin(), items.end(), [&](const engine::DrawItem& item) {
      return item.objectName == name;
    });
    // -1 is lower than every real index, so an order check means something only for objects known
    // to be drawn.
    return found == items.end() ? -1 : found - items.begin();
  }

  game::BestRunFile bestRun_{dataDir_, engine::FileSystem::System()};
  // Built from bestRun_, so it has to be declared after it.
  game::RunRecorder recorder_{engineRef(), kVersion, 1, bestRun_};
};

TEST_F(GhostRunTest, TheGhostIsDrawnBehindTheVehicleWhereTheBestRunWas) {
  const float y = kStart.y;
  // A pose is a time in seconds, x, y and an angle in degrees. From 350 to 10 the short way is 20
  // degrees through 0, not 340 back.
  StoreBest({{0.0f, 2.0f, y, 350.0f}, {1.0f, 4.0f, y + 0.5f, 10.0f}, {2.0f, 5.0f, y, 10.0f}});
  StartRun();
  struct Case {
    const char* what;
    int frames;  // of 1/60 s since the last case
    glm::vec2 at;
    float angle;
  };
  // 15 frames are 0.25 s: x = 2 + 0.25 * 2 = 2.5 and the angle is 350 + 0.25 * 20 = 355. The
  // frames add up, so the third case is at 90 frames or 1.5 s, and the last at 130, past the final
  // pose at 2 s.
  const Case cases[] = {
      {"a quarter of the way, turning the short way past 0", 15, {2.5f, y + 0.125f}, 355.0f},
      {"halfway", 15, {3.0f, y + 0.25f}, 0.0f},
      {"halfway between the next two", 60, {4.5f, y + 0.25f}, 10.0f},
      {"after the last pose, held there", 40, {5.0f, y}, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Step(c.frames);
    const engine::Transform& ghost = FindObject("Ghost")->transform();
    EXPECT_NEAR(ghost.position().x, c.at.x, 1e-3f);
    EXPECT_NEAR(ghost.position().y, c.at.y, 1e-3f);
    // The remainder brings the difference into -180 to 180, so 359.99 against 0 counts as 0.01 off
    // and not as a whole turn.
    EXPECT_NEAR(std::remainder(ghost.eulerAngles().z - c.angle, 360.0f), 0.0f, 0.05f);
    ASSERT_TRUE(frame().Draws("Ghost"));
    const glm::vec3 seen = engine::Camera::main()->WorldToScreenPoint(ghost.position());
    EXPECT_NEAR(DrawnMiddle("Ghost").x, seen.x, 1.0f);
    EXPECT_NEAR(DrawnMiddle("Ghost").y, seen.y, 1.0f);
    EXPECT_TRUE(frame().Draws("GhostWheel"));
    // Items are drawn in list order, so a lower index lies behind.
    EXPECT_LT(DrawIndex("Ghost"), DrawIndex("Vehicle"));
    EXPECT_LT(DrawIndex("GhostWheel"), DrawIndex("Vehicle"));
  }
}

TEST_F(GhostRunTest, AGhostOutOfViewIsMarkedAtTheEdgeOnItsSideAtItsHeight) {
  struct Case {
    const char* what;
    glm::vec2 offset;  // from the vehicle's start
    const char* marker;
    float screenX;  // least for the right edge, most for the left
    float screenYLow, screenYHigh;
  };
  const Case cases[] = {
      {"far ahead, level", {40.0f, 0.0f}, "GhostAhead", 1180.0f, 250.0f, 500.0f},
      {"far ahead, high above", {40.0f, 60.0f}, "GhostAhead", 1180.0f, 640.0f, 720.0f},
      {"far behind, far below", {-40.0f, -60.0f}, "GhostBehind", 100.0f, 0.0f, 80.0f},
      {"in view", {0.5f, 0.0f}, nullptr, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A single pose keeps the ghost standing at this offset for the whole run.
    StoreBest({{0.0f, kStart.x + c.offset.x, kStart.y + c.offset.y, 0.0f}});
    StartRun();
    Step(2);
    // An empty name stands for the ghost in view. In each case exactly one of the two markers and
    // the ghost is drawn.
    const std::string marker = c.marker ? c.marker : "";
    EXPECT_EQ(frame().Draws("GhostAhead"), marker == "GhostAhead");
    EXPECT_EQ(frame().Draws("GhostBehind"), marker == "GhostBehind");
    EXPECT_EQ(frame().Draws("Ghost"), marker.empty());
    if (marker.empty()) continue;
    const glm::vec2 at = DrawnMiddle(marker);
    EXPECT_TRUE(marker == "GhostAhead" ? at.x > c.screenX : at.x < c.screenX) << at.x;
    EXPECT_GT(at.y, c.screenYLow);
    EXPECT_LT(at.y, c.screenYHigh);
  }
}

TEST_F(GhostRunTest, NoGhostBeforeAFirstBestNorFromADamagedOne) {
  // The pass without a file comes first, because the damaged file stays in the folder once
  // written.
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged);
    if (damaged) std::ofstream(dataDir_ / "best_run.txt") << "#v2\nrecording 1\n#crc32 0\n";
    StartRun();
    Step(3);
    // The run itself has to go on without a ghost.
    EXPECT_TRUE(frame().Draws("Vehicle"));
    for (const char* name : {"Ghost", "GhostWheel", "GhostAhead", "GhostBehind"}) {
      EXPECT_FALSE(frame().Draws(name)) << name;
    }
  }
}

TEST_F(GhostRunTest, GHidesAndShowsTheGhostAndTellsWhoKeepsTheChoice) {
  StoreBest({{0.0f, 2.5f, 1.0f, 0.0f}});
  std::vector<bool> told;
  GhostRun::ShownChanged = [&](bool shown) { told.push_back(shown); };
  StartRun();
  Step();
  EXPECT_TRUE(frame().Draws("Ghost"));
  PressGhostKey();
  EXPECT_FALSE(frame().Draws("Ghost"));
  EXPECT_FALSE(frame().Draws("GhostWheel"));
  PressGhostKey();
  EXPECT_TRUE(frame().Draws("Ghost"));
  // Two presses give two calls: starting the run with the ghost shown is no change and tells
  // nobody.
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
  // The choice holds for the next run.
  PressGhostKey();
  // Loading the scene again builds a new run, so the choice has to live outside the scene's
  // objects.
  StartRun();
  Step();
  EXPECT_FALSE(frame().Draws("Ghost"));
}

}  // namespace
