/*
 * Tests a scene change that goes by way of the loading scene. A target name is left in the static
 * SceneLoader::NextSceneName, the loading scene is requested, and the loader built there brings up
 * the named scene. SetUp registers the scenes and counts the builds of the four targets; the tests
 * then step frame by frame and check which scene is up.
 */
#include "menus/SceneLoader.h"

#include <map>
#include <string>

#include "state/SceneNames.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace engine;
using game::SceneLoader;
using testing_support::GameFixture;

// The loading scene and the scenes the game changes to, each counting how often it was built.
class SceneLoaderTest : public GameFixture {
 protected:
  void SetUp() override {
    scenes_.Register(game::LoadingScene,
                     [](Scene& scene) { scene.Create("Loader").AddComponent<SceneLoader>(); });
    for (const char* name :
         {game::MainMenuScene, game::HowToPlayScene, game::UpgradesScene, game::RunScene}) {
      scenes_.Register(name, [this, name](Scene& scene) {
        ++builds_[name];
        scene.Create("Content");
      });
    }
    Build([](Scene& scene) { scene.Create("Leaving"); }, "LeavingScene");
  }

  // What a script that changes scene does.
  static void LeaveFor(const std::string& scene) {
    // The name is set before the load is requested, so that it is in place when the loader reads
    // it.
    SceneLoader::NextSceneName = scene;
    Application::LoadLevelAsync(game::LoadingScene);
  }

  std::map<std::string, int> builds_;
};

TEST_F(SceneLoaderTest, TheLoadingSceneStaysUpForOneFrameAndThenLoadsTheNamedScene) {
  for (const char* target :
       {game::MainMenuScene, game::HowToPlayScene, game::UpgradesScene, game::RunScene}) {
    SCOPED_TRACE(target);
    LeaveFor(target);
    Step();
    EXPECT_EQ(engineRef().sceneName(), game::LoadingScene);
    Step();
    EXPECT_EQ(engineRef().sceneName(), target);
    EXPECT_EQ(builds_[target], 1);
    EXPECT_EQ(SceneLoader::NextSceneName, target);  // kept until the next change
  }
}

TEST_F(SceneLoaderTest, LoadingTheLoadingSceneAgainWithTheSameNameGoesToTheSameScene) {
  LeaveFor(game::RunScene);
  Step(2);
  // NextSceneName is not set again, so this trip depends on the name having survived the first.
  Application::LoadLevelAsync(game::LoadingScene);
  Step(2);
  EXPECT_EQ(engineRef().sceneName(), game::RunScene);
  // The scene name would read the same without a second load; only the count of 2 proves one.
  EXPECT_EQ(builds_[game::RunScene], 2);
}

TEST_F(SceneLoaderTest, AnUnknownSceneIsReportedOnceAndTheLoadingSceneStaysUp) {
  LeaveFor("NoSuchScene");
  testing::internal::CaptureStderr();
  Step(10);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(engineRef().sceneName(), game::LoadingScene);
  const size_t first = errors.find("NoSuchScene");
  // Has to end the test on failure: npos + 1 wraps to 0, and the search below would then pass
  // without any message.
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(errors.find("NoSuchScene", first + 1), std::string::npos);
}

}  // namespace
