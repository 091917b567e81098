#include <string>

#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineFixture;

// A class-wide value and a reference into the scene, as the game's scripts hold them.
class Holder : public Behaviour {
 public:
  std::string_view TypeName() const override { return "Holder"; }
  void Awake() override { ++Awakes; }
  static inline int Awakes = 0;
  static inline int Shared = 0;
  Ref<GameObject> inScene;
};

// Asks for a scene change at its first Update.
class Leaver : public Behaviour {
 public:
  std::string_view TypeName() const override { return "Leaver"; }
  void Update() override {
    if (!asked) Application::LoadLevelAsync("Second");
    asked = true;
  }
  bool asked = false;
};

class SceneLoadTest : public EngineFixture {
 protected:
  void SetUp() override {
    Holder::Awakes = 0;
    scenes_.Register("First", [this](Scene& scene) {
      auto& keeper = scene.Create("Keeper");
      keeper.DontDestroyOnLoad();
      holder_ = &keeper.AddComponent<Holder>();
      scene.Create("KeeperChild", &keeper);
      auto& local = scene.Create("Local");
      holder_->inScene = &local;
      scene.Create("LeaverObject").AddComponent<Leaver>();
    });
    scenes_.Register("Second", [](Scene& scene) { scene.Create("SecondThing"); });
  }
  Holder* holder_ = nullptr;
};

TEST_F(SceneLoadTest, ALoadKeepsKeptObjectsAndClassWideValuesWhileOldReferencesReadNull) {
  ASSERT_TRUE(engineRef().LoadScene("First"));
  Holder::Shared = 42;
  Ref<Holder> holder(holder_);
  Step();  // the Leaver asks for the load; the first scene runs on until the next frame
  EXPECT_EQ(engineRef().sceneName(), "First");
  EXPECT_TRUE(holder->inScene);
  Step();
  EXPECT_EQ(engineRef().sceneName(), "Second");
  ASSERT_TRUE(holder);
  EXPECT_FALSE(holder->inScene);
  EXPECT_TRUE(holder->inScene == nullptr);
  EXPECT_NE(holder->transform().Find("KeeperChild"), nullptr);
  EXPECT_EQ(Holder::Shared, 42);
  EXPECT_EQ(Holder::Awakes, 1);  // kept objects do not wake again
  EXPECT_EQ(world().objects().size(), 3u);
}

TEST_F(SceneLoadTest, LoadsRunInTheOrderAskedAndAnUnknownSceneIsReported) {
  ASSERT_TRUE(engineRef().LoadScene("Second"));
  Application::LoadLevelAsync("First");
  Application::LoadLevelAsync("Nowhere");
  testing::internal::CaptureStderr();
  Step();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Nowhere"), std::string::npos);
  EXPECT_EQ(engineRef().sceneName(), "First");
}

// Asks for a scene from its Awake: the one it names, or its own again.
class AwakeLoader : public Behaviour {
 public:
  std::string_view TypeName() const override { return "AwakeLoader"; }
  void Awake() override {
    ++Awakes;
    Application::LoadLevelAsync(Next);
  }
  static inline int Awakes = 0;
  static inline std::string Next;
};

// A load asked for while loads are carried out waits for the next frame: the scene asking
// gets its frame, and a scene that loads itself from Awake reloads once a frame, never holding
// the loop.
TEST_F(SceneLoadTest, ALoadAskedForFromAwakeWaitsForTheNextFrame) {
  scenes_.Register("Asking",
                   [](Scene& scene) { scene.Create("Asker").AddComponent<AwakeLoader>(); });
  AwakeLoader::Awakes = 0;
  AwakeLoader::Next = "Second";
  Application::LoadLevelAsync("Asking");
  Step();
  ASSERT_EQ(engineRef().sceneName(), "Asking");  // before a scene that loads itself is tried
  EXPECT_EQ(AwakeLoader::Awakes, 1);
  Step();
  EXPECT_EQ(engineRef().sceneName(), "Second");

  AwakeLoader::Awakes = 0;
  AwakeLoader::Next = "Asking";
  Application::LoadLevelAsync("Asking");
  for (int frame = 1; frame <= 3; ++frame) {
    ASSERT_TRUE(engineRef().RunFrame());
    EXPECT_EQ(AwakeLoader::Awakes, frame);
  }
  EXPECT_EQ(engineRef().sceneName(), "Asking");
}

}  // namespace
