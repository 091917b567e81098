/*
 * Checks that integers stored through PlayerPrefs reach settings.txt and come back after a
 * relaunch, also when the file is old, damaged or refused by the disk. A test prepares the disk,
 * by writing the file itself or by making disk_ fail at a chosen step, and then reads values
 * through PlayerPrefs or through a second PrefsStore opened on the file. Resetting engine_ plays
 * the exit, which makes any write still owed, so what the exit leaves is read only after it.
 */
#include <fstream>
#include <sstream>

#include "engine/core/CallbackGuard.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/TextCount.h"

namespace {

using namespace engine;
using testing_support::EngineFixture;
using testing_support::FaultyFileSystem;

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Stores a new value in each Update, as the results screen stores a best score.
class Saver : public Behaviour {
 public:
  std::string_view TypeName() const override { return "Saver"; }
  // The value stored equals the number of updates so far, so the test can tell from "best" which
  // frame's store was kept last.
  void Update() override { PlayerPrefs::TrySetInt("best", ++updates); }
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

TEST_F(PlayerPrefsTest, AFileOfTheOlderFormatLoadsAndTheNextWriteSealsIt) {
  // The engine goes first, so that nothing it writes at exit can land on the file placed by hand.
  engine_.reset();
  std::ofstream(file()) << "# Settings\r\nmusic=1\r\n\nbest_score=4157\n";
  Relaunch();
  EXPECT_EQ(PlayerPrefs::GetInt("best_score"), 4157);
  PlayerPrefs::TrySetInt("sound_effects", 1);
  // The write holds the old values and the new one, sorted by key; the comment and blank lines are
  // gone.
  EXPECT_EQ(ReadFile(file()),
            RecordFile::Sealed({"best_score=4157", "music=1", "sound_effects=1"}));
}

TEST_F(PlayerPrefsTest, ADamagedFileIsSetAsideAndDefaultsAreUsed) {
  // Letters after a number, a line without "=", an empty key and a number too large for a 32-bit
  // int. The first also has a valid music=1, which must read 0 below: one bad line discards the
  // whole file.
  const std::string damaged[] = {"music=1\nbest=12x\n", "music\n", "=3\n", "best=99999999999\n"};
  for (const std::string& content : damaged) {
    SCOPED_TRACE(content);
    engine_.reset();
    // Also removes the settings.txt.damaged of the previous case, which could otherwise pass for
    // this one's.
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

using testing_support::Count;

TEST_F(PlayerPrefsTest, ARefusedWriteNeverStopsTheScriptAndIsReportedOnceForEachCause) {
  disk_.Fail(FaultyFileSystem::Step::Rename, std::errc::io_error, true);
  RelaunchOnFaultyDisk();
  const int errorsBefore = CallbackErrorCount();
  Saver* saver = nullptr;
  Build([&](Scene& scene) { saver = &scene.Create("Saver").AddComponent<Saver>(); });
  testing::internal::CaptureStderr();
  Step(3);
  // With false the failure strikes once, after which the lasting rename failure from above shows
  // again.
  disk_.Fail(FaultyFileSystem::Step::Sync, std::errc::no_space_on_device, false);
  Step(2);                                        // a new cause, then the old one again
  EXPECT_EQ(CallbackErrorCount(), errorsBefore);  // nothing reached the script
  EXPECT_EQ(saver->updates, 5);
  EXPECT_EQ(PlayerPrefs::GetInt("best"), 5);
  engine_.reset();  // the exit's write fails as the frames' did, and says nothing new
  const std::string errors = testing::internal::GetCapturedStderr();

  // Six writes fail but three are reported: rename for frames 1 to 3, sync for frame 4, rename
  // again for frame 5. The exit repeats the cause of frame 5 and stays silent.
  EXPECT_EQ(Count(errors, "could not save"), 3) << errors;
  EXPECT_EQ(Count(errors, "(rename: " + std::make_error_code(std::errc::io_error).message()), 2);
  EXPECT_EQ(
      Count(errors, "(sync: " + std::make_error_code(std::errc::no_space_on_device).message()), 1);
  EXPECT_NE(errors.find(file().string()), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dataDir_ / "settings.txt.tmp"));
}

TEST_F(PlayerPrefsTest, ARefusedValueIsKeptAndWrittenAtTheNextStoreOrAtExit) {
  RelaunchOnFaultyDisk();
  disk_.Fail(FaultyFileSystem::Step::Open, std::errc::no_space_on_device, true);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(PlayerPrefs::TrySetInt("music", 1));
  // False means only that the file was not written; the value is already in memory and the write
  // is owed.
  EXPECT_EQ(PlayerPrefs::GetInt("music"), 1);
  EXPECT_TRUE(engineRef().prefs().writeOwed());
  disk_.Heal();
  EXPECT_TRUE(PlayerPrefs::TrySetInt("best", 40));  // the next store writes both

  disk_.Fail(FaultyFileSystem::Step::Write, std::errc::no_space_on_device, true);
  PlayerPrefs::TrySetInt("best", 50);
  // The disk works again before the exit, so the owed 50 can be written without another store.
  disk_.Heal();
  engine_.reset();  // at exit
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("saved again"), std::string::npos);
  // A separate store reads the file afresh, so these values come from the disk and not from the
  // engine's memory.
  const PrefsStore stored(file());
  EXPECT_EQ(stored.GetInt("music"), 1);
  EXPECT_EQ(stored.GetInt("best"), 50);
}

// A scratch copy reads what was stored before it and what was stored in it; the file, and the
// values kept after it, are what they were, also when a write owed from before is made at exit.
TEST_F(PlayerPrefsTest, AScratchCopyChangesNothingKept) {
  PlayerPrefs::TrySetInt("best", 40);
  RelaunchOnFaultyDisk();
  disk_.Fail(FaultyFileSystem::Step::Open, std::errc::no_space_on_device, true);
  testing::internal::CaptureStderr();
  PlayerPrefs::TrySetInt("music", 1);  // owed to the file
  disk_.Heal();
  // Holds best=40 but not music, whose write was refused. The disk is healed by now, so an
  // unchanged file later shows that scratch stores are not sent to it, rather than that they
  // failed.
  const std::string before = ReadFile(file());

  engineRef().prefs().BeginScratch();
  EXPECT_TRUE(PlayerPrefs::TrySetInt("best", 90));
  EXPECT_TRUE(PlayerPrefs::TrySetInt("new", 3));
  EXPECT_EQ(PlayerPrefs::GetInt("best"), 90);
  EXPECT_EQ(PlayerPrefs::GetInt("music"), 1);
  EXPECT_EQ(ReadFile(file()), before);
  engineRef().prefs().EndScratch();

  EXPECT_EQ(PlayerPrefs::GetInt("best"), 40);
  EXPECT_FALSE(engineRef().prefs().HasKey("new"));
  // The exit pays the owed write of music, and must do so with the kept best of 40, not the
  // scratch 90.
  engine_.reset();  // at exit
  // Called to end the capture; the text itself is not checked.
  testing::internal::GetCapturedStderr();
  const PrefsStore stored(file());
  EXPECT_EQ(stored.GetInt("best"), 40);
  EXPECT_EQ(stored.GetInt("music"), 1);
  EXPECT_FALSE(stored.HasKey("new"));
}

}  // namespace
