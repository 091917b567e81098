// The files the game keeps in its data folder (the settings, the local leaderboard, the best
// run and the window's place) under refused writes, a lock held by another process, cuts at
// every byte and two copies of the game writing them at once.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "app/BestRunFile.h"
#include "engine/platform/sdl/WindowMemory.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/services/LocalLeaderboard.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/TextCount.h"

namespace {

using engine::FileSystem;
using engine::LocalLeaderboard;
using engine::PrefsStore;
using testing_support::FaultyFileSystem;
using Step = FaultyFileSystem::Step;

constexpr const char* kBoard = "main_board";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& path, std::string_view content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// One of the two files, seen the same way: a store of numbers that can take a value, say
// whether it reached the disk, and list everything it holds.
class StoredFile {
 public:
  virtual ~StoredFile() = default;
  virtual bool Store(int value) = 0;
  virtual bool Flush() = 0;
  /// Everything held, in a form two holdings can be compared in.
  virtual std::string Held() const = 0;
};

// Settings: each value goes under a key of its own, so a lost write shows as a missing key and
// a value read wrong under its own key.
class Settings : public StoredFile {
 public:
  /// The values the tests store.
  static constexpr int kValues[] = {1, 2, 3, 41, 57, 4157};

  Settings(const std::filesystem::path& folder, FileSystem& files)
      : store_(folder / "settings.txt", files) {}
  bool Store(int value) override { return store_.SetInt(KeyOf(value), value); }
  bool Flush() override { return store_.Flush(); }
  std::string Held() const override {
    std::string held;
    for (int value : kValues) {
      const int got = store_.GetInt(KeyOf(value), -1);
      if (got != -1) held += std::to_string(value) + "=" + std::to_string(got) + " ";
    }
    return held;
  }

 private:
  static std::string KeyOf(int value) { return "key" + std::to_string(value); }

  PrefsStore store_;
};

class Board : public StoredFile {
 public:
  Board(const std::filesystem::path& folder, FileSystem& files)
      : board_(folder / "leaderboard.txt", kBoard, files) {}
  bool Store(int value) override {
    board_.ReportScore(value, kBoard);
    return !board_.writeOwed();
  }
  bool Flush() override { return board_.Flush(); }
  std::string Held() const override {
    std::string held;
    for (int64_t score : board_.TopScores(LocalLeaderboard::kKeptEntries)) {
      held += std::to_string(score) + " ";
    }
    return held;
  }

 private:
  LocalLeaderboard board_;
};

// The best run: each value is the score of a run offered; the best one is kept.
class BestRun : public StoredFile {
 public:
  BestRun(const std::filesystem::path& folder, FileSystem& files) : file_(folder, files) {}
  bool Store(int value) override {
    game::RunRecording run;
    run.gameVersion = "1.0.0";
    run.score = value;
    run.frameSeconds = {1.0 / 60};
    return file_.Offer(run);
  }
  bool Flush() override { return file_.Flush(); }
  std::string Held() const override {
    const std::optional<game::RunRecording> run = file_.Load();
    return run ? "score " + std::to_string(run->score) + " " : "";
  }

 private:
  mutable game::BestRunFile file_;
};

// The window's place (odd values, as its x) and the ghost's choice (even values: hidden), each
// one write, so that a choice refused before is to be written with a later place.
class Window : public StoredFile {
 public:
  Window(const std::filesystem::path& folder, FileSystem& files)
      : memory_(folder / "window.txt", files) {}
  bool Store(int value) override {
    if (value % 2 == 1) {
      memory_.Keep({value, 0, 640, 360, false});
    } else {
      memory_.KeepGhostShown(false);
    }
    return !memory_.writeOwed();
  }
  bool Flush() override { return memory_.Flush(); }
  std::string Held() const override {
    const auto place = memory_.Recall({{-100000, -100000, 200000, 200000}});
    return (place ? "x=" + std::to_string(place->x) : std::string("no place")) +
           " ghost=" + std::to_string(memory_.GhostShown()) + " ";
  }

 private:
  engine::sdl::WindowMemory memory_;
};

struct FileKind {
  const char* name;
  const char* fileName;
  std::function<std::unique_ptr<StoredFile>(const std::filesystem::path&, FileSystem&)> open;
  /// What it holds once 1, 2 and 3 are stored.
  const char* heldAfterThree;
};

template <class File>
std::unique_ptr<StoredFile> Open(const std::filesystem::path& folder, FileSystem& files) {
  return std::make_unique<File>(folder, files);
}

const FileKind kSettings{"Settings", "settings.txt", Open<Settings>, "1=1 2=2 3=3 "};
const FileKind kBoardFile{"Leaderboard", "leaderboard.txt", Open<Board>, "3 2 1 "};
const FileKind kBestRun{"BestRun", "best_run.txt", Open<BestRun>, "score 3 "};
const FileKind kWindow{"Window", "window.txt", Open<Window>, "x=3 ghost=0 "};
const FileKind kEveryFile[] = {kSettings, kBoardFile, kBestRun, kWindow};

// Named in test output by its name, not its bytes.
void PrintTo(const FileKind& kind, std::ostream* out) {
  *out << kind.name;
}

std::string HeldOnDisk(const FileKind& kind, const std::filesystem::path& folder) {
  testing::internal::CaptureStderr();
  const std::string held = kind.open(folder, FileSystem::System())->Held();
  testing::internal::GetCapturedStderr();
  return held;
}

// --- Refused writes -------------------------------------------------------------------------

struct Fault {
  FileKind kind;
  Step step;
  std::errc error;
  bool always;
};

class RefusedWriteTest : public testing::TestWithParam<Fault> {
 protected:
  platform_tests::TempFolder temp_;
  std::filesystem::path folder_ = temp_.path() / "data";
  FaultyFileSystem disk_;
};

// A good write, then one the disk refuses (at its next step or at every one until healed),
// then more: nothing held is lost, the message names the file, the step and the reason, no
// temporary file is left behind, the stored file stays as it was, and the first good write
// stores everything.
TEST_P(RefusedWriteTest, NothingHeldIsLostAndTheNextGoodWriteStoresEverything) {
  const Fault& fault = GetParam();
  const std::filesystem::path file = folder_ / fault.kind.fileName;
  auto stored = fault.kind.open(folder_, disk_);
  ASSERT_TRUE(stored->Store(1));
  const std::string before = ReadFile(file);

  disk_.Fail(fault.step, fault.error, fault.always);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(stored->Store(2));
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find(file.string()), std::string::npos) << report;
  const std::string cause = std::string(FaultyFileSystem::Name(fault.step)) + ": " +
                            std::make_error_code(fault.error).message();
  EXPECT_NE(report.find(cause), std::string::npos) << report;
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

  testing::internal::CaptureStderr();
  EXPECT_EQ(stored->Store(3), !fault.always);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find(cause), std::string::npos);  // said once
  disk_.Heal();
  EXPECT_TRUE(stored->Flush());
  const std::string held = stored->Held();
  EXPECT_EQ(held, fault.kind.heldAfterThree);
  EXPECT_EQ(HeldOnDisk(fault.kind, folder_), held);
}

std::vector<Fault> EveryFault() {
  std::vector<Fault> faults;
  for (const FileKind& kind : kEveryFile) {
    for (Step step : FaultyFileSystem::kSteps) {
      for (std::errc error :
           {std::errc::no_space_on_device, std::errc::io_error, std::errc::read_only_file_system}) {
        for (bool always : {false, true}) faults.push_back({kind, step, error, always});
      }
    }
  }
  return faults;
}

std::string FaultName(const Fault& fault) {
  std::string step = FaultyFileSystem::Name(fault.step);
  if (fault.step == Step::ShortWrite) step = "short write";
  std::erase(step, ' ');
  const char* error = fault.error == std::errc::no_space_on_device ? "NoSpace"
                      : fault.error == std::errc::io_error         ? "IoError"
                                                                   : "ReadOnly";
  return std::string(fault.kind.name) + "_" + step + "_" + error +
         (fault.always ? "_Always" : "_Once");
}

void PrintTo(const Fault& fault, std::ostream* out) {
  *out << FaultName(fault);
}

INSTANTIATE_TEST_SUITE_P(StepsErrorsFiles, RefusedWriteTest, testing::ValuesIn(EveryFault()),
                         [](const testing::TestParamInfo<Fault>& info) {
                           return FaultName(info.param);
                         });

// --- A lock held by another process ---------------------------------------------------------

class HeldLockTest : public testing::TestWithParam<FileKind> {
 protected:
  // The lock as another copy of the game holds it: flock on a file description of its own.
  void HoldLock() {
    other_ = open((folder_ / ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(flock(other_, LOCK_EX), 0);
  }
  void ReleaseLock() { close(other_); }

  platform_tests::TempFolder temp_;
  std::filesystem::path folder_ = temp_.path();
  int other_ = -1;
};

// Another copy stopped while it held the data folder's lock: the start and the first save
// wait for it at most FileSystem::kLockWaitSeconds in all, later saves not at all, the game
// says so once, and once the lock is let go the next save stores everything held.
TEST_P(HeldLockTest, TheWaitIsBoundedSaidOnceAndTheValuesAreWrittenOnceItIsLetGo) {
  GetParam().open(folder_, FileSystem::System())->Store(1);
  HoldLock();
  testing::internal::CaptureStderr();
  const auto began = std::chrono::steady_clock::now();
  auto stored = GetParam().open(folder_, FileSystem::System());
  EXPECT_FALSE(stored->Store(2));
  const auto waited = std::chrono::steady_clock::now() - began;
  EXPECT_FALSE(stored->Store(3));
  const auto again = std::chrono::steady_clock::now() - began - waited;
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_GE(waited, std::chrono::duration<double>(FileSystem::kLockWaitSeconds));
  EXPECT_LT(waited, std::chrono::duration<double>(FileSystem::kLockWaitSeconds + 5.0));
  EXPECT_LT(again, std::chrono::duration<double>(FileSystem::kLockWaitSeconds)) << "waited again";
  EXPECT_EQ(testing_support::Count(said, "has held the lock"), 1) << said;

  ReleaseLock();
  testing::internal::CaptureStderr();
  EXPECT_TRUE(stored->Flush());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("saved again"), std::string::npos);
  EXPECT_EQ(HeldOnDisk(GetParam(), folder_), GetParam().heldAfterThree);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, HeldLockTest, testing::ValuesIn(kEveryFile),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Cuts at every byte ---------------------------------------------------------------------

class CutFileTest : public testing::TestWithParam<FileKind> {
 protected:
  // Two writes: the file holds the second, its previous generation the first.
  void WriteTwoGenerations() {
    auto stored = GetParam().open(folder_, FileSystem::System());
    stored->Store(41);
    stored->Store(57);
    previousHeld_ = stored->Held();
    stored->Store(4157);
    lastHeld_ = stored->Held();
    ASSERT_TRUE(std::filesystem::exists(previous()));
  }
  std::filesystem::path file() const { return folder_ / GetParam().fileName; }
  std::filesystem::path previous() const { return file().string() + ".prev"; }

  // What a store reads from the folder as it is, and whether it warned.
  std::pair<std::string, bool> Read() {
    testing::internal::CaptureStderr();
    const std::string held = GetParam().open(folder_, FileSystem::System())->Held();
    const bool warned = testing::internal::GetCapturedStderr().find("damaged") != std::string::npos;
    return {held, warned};
  }

  platform_tests::TempFolder temp_;
  std::filesystem::path folder_ = temp_.path();
  std::string lastHeld_;
  std::string previousHeld_;
};

// A cut at any byte of the file is noticed and the previous generation read: the last write
// is lost, no value that was never stored appears. With the previous generation cut as well,
// the game starts from nothing. A cut inside the format line is damage too.
TEST_P(CutFileTest, ACutAtAnyByteLosesAtMostTheLastWriteAndNeverReadsAWrongValue) {
  WriteTwoGenerations();
  const std::string whole = ReadFile(file());
  const std::string previousWhole = ReadFile(previous());
  EXPECT_EQ(Read(), std::make_pair(lastHeld_, false));
  int wrong = 0;
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    for (const auto& damaged : std::filesystem::directory_iterator(folder_)) {
      if (damaged.path().string().find(".damaged") != std::string::npos) {
        std::filesystem::remove(damaged.path());
      }
    }
    WriteFile(file(), whole.substr(0, cut));
    WriteFile(previous(), previousWhole);
    const auto [held, warned] = Read();
    wrong += held != previousHeld_;
    EXPECT_TRUE(warned);

    WriteFile(file(), whole.substr(0, cut));
    WriteFile(previous(), previousWhole.substr(0, cut % previousWhole.size()));
    wrong += Read().first != "";
  }
  EXPECT_EQ(wrong, 0);
}

// Damage that keeps the file's length, such as a changed digit, fails the integrity line.
TEST_P(CutFileTest, AChangedByteAnywhereIsDamageAndThePreviousGenerationIsRead) {
  WriteTwoGenerations();
  const std::string whole = ReadFile(file());
  const std::string previousWhole = ReadFile(previous());
  int wrong = 0;
  for (size_t at = 0; at < whole.size(); ++at) {
    std::string changed = whole;
    changed[at] = changed[at] == '1' ? '2' : '1';
    WriteFile(file(), changed);
    WriteFile(previous(), previousWhole);
    wrong += Read() != std::make_pair(previousHeld_, true);
  }
  EXPECT_EQ(wrong, 0);
}

// The moment between the two renames of a write: only the previous generation is there.
TEST_P(CutFileTest, WithoutTheFileThePreviousGenerationIsRead) {
  WriteTwoGenerations();
  std::filesystem::remove(file());
  EXPECT_EQ(Read(), std::make_pair(previousHeld_, false));
}

INSTANTIATE_TEST_SUITE_P(BothFiles, CutFileTest, testing::Values(kSettings, kBoardFile),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Two copies of the game -----------------------------------------------------------------

// One copy of the game storing in turn: a key both copies write, a key of its own, a best
// that it raises only past the best it holds, as the results screen does, and a score report.
// Exits non-zero when a write failed.
int PlayOneCopy(const std::filesystem::path& folder, int copy, int writes) {
  PrefsStore prefs(folder / "settings.txt");
  prefs.KeepLargest("best");
  LocalLeaderboard board(folder / "leaderboard.txt", kBoard);
  bool stored = true;
  for (int n = 1; n <= writes; ++n) {
    stored &= prefs.SetInt("shared", copy * 100000 + n);
    stored &= prefs.SetInt("own" + std::to_string(copy), n);
    // The copies' bests climb at different rates, so each holds a lower best than the other's
    // for most of the run.
    const int best = n * (copy == 1 ? 3 : 2);
    if (best > prefs.GetInt("best")) stored &= prefs.SetInt("best", best);
    board.ReportScore(2 * n - (copy == 1 ? 1 : 0), kBoard);  // odd and even scores
    stored &= !board.writeOwed();
  }
  return stored ? 0 : 1;
}

// Two processes sharing a data folder, writing as fast as they can: no write of either is
// lost.
TEST(SharedDataFolderTest, TwoCopiesKeepEachKeysLastValueTheHighestBestAndBothBoards) {
  constexpr int kWrites = 150;
  platform_tests::TempFolder temp;
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) _exit(PlayOneCopy(temp.path(), 2, kWrites));
  const int parentResult = PlayOneCopy(temp.path(), 1, kWrites);

  // Waits for the other copy, within a bound.
  int status = 0;
  pid_t ended = 0;
  for (int tries = 0; tries < 600 && ended == 0; ++tries) {
    ended = waitpid(child, &status, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (ended == 0) kill(child, SIGKILL);
  ASSERT_EQ(ended, child) << "the other copy did not end";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(parentResult, 0);

  const PrefsStore prefs(temp.path() / "settings.txt");
  EXPECT_EQ(prefs.GetInt("own1"), kWrites);
  EXPECT_EQ(prefs.GetInt("own2"), kWrites);
  EXPECT_EQ(prefs.GetInt("best"), 3 * kWrites);
  const int shared = prefs.GetInt("shared");
  EXPECT_TRUE(shared == 100000 + kWrites || shared == 200000 + kWrites) << shared;

  // The union of both copies' reports, at its best hundred.
  const LocalLeaderboard board(temp.path() / "leaderboard.txt", kBoard);
  std::vector<int64_t> union100;
  for (int64_t score = 2 * kWrites; union100.size() < LocalLeaderboard::kKeptEntries; --score) {
    union100.push_back(score);
  }
  EXPECT_EQ(board.TopScores(LocalLeaderboard::kKeptEntries + 1), union100);
}

}  // namespace
