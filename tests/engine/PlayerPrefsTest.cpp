#include <fstream>
#include <sstream>

#include "engine/prefs/PrefsStore.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineFixture;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Stores a value in its Update, as the results screen stores a best score.
class Saver : public Behaviour {
 public:
  std::string_view TypeName() const override { return "Saver"; }
  void Update() override {
    ++updates;
    PlayerPrefs::TrySetInt("best", 1234);
  }
  int updates = 0;
};

class PlayerPrefsTest : public EngineFixture {
 protected:
  std::filesystem::path file() const { return dataDir_ / "settings.txt"; }
};

TEST_F(PlayerPrefsTest, ValuesSurviveARelaunchAndMissingKeysReadZero) {
  EXPECT_EQ(PlayerPrefs::GetInt("music"), 0);
  PlayerPrefs::TrySetInt("music", 1);
  PlayerPrefs::TrySetInt("best", -7);
  Relaunch();
  EXPECT_EQ(PlayerPrefs::GetInt("music"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("best"), -7);
  EXPECT_EQ(PlayerPrefs::GetInt("never"), 0);
}

TEST_F(PlayerPrefsTest, ADamagedFileIsSetAsideAndDefaultsAreUsed) {
  const std::string damaged[] = {"music=1\nbest=12x\n", "music\n", "=3\n", "best=99999999999\n"};
  for (const std::string& content : damaged) {
    SCOPED_TRACE(content);
    engine_.reset();
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    std::ofstream(file()) << content;
    testing::internal::CaptureStderr();
    Relaunch();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("damaged"), std::string::npos);
    EXPECT_EQ(PlayerPrefs::GetInt("music"), 0);
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(ReadFile(dataDir_ / "settings.txt.damaged"), content);  // kept, not deleted
  }
}

TEST_F(PlayerPrefsTest, ARefusedWriteIsCaughtByTheCallbackGuardAndTheValueIsKept) {
  // A directory where the temporary file must go makes every write fail, even for root.
  std::filesystem::create_directories(dataDir_ / "settings.txt.tmp");
  Saver* saver = nullptr;
  Build([&](Scene& scene) { saver = &scene.Create("Saver").AddComponent<Saver>(); });
  testing::internal::CaptureStderr();
  Step(2);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("Saver.Update"), std::string::npos);
  EXPECT_NE(errors.find("could not save settings"), std::string::npos);
  EXPECT_EQ(saver->updates, 2);  // the game went on
  EXPECT_EQ(PlayerPrefs::GetInt("best"), 1234);
  EXPECT_TRUE(engineRef().prefs().writeOwed());

  std::filesystem::remove_all(dataDir_ / "settings.txt.tmp");
  engineRef().prefs().Flush();  // at exit, or at the next write, once there is room again
  EXPECT_NE(ReadFile(file()).find("best=1234"), std::string::npos);
}

}  // namespace
