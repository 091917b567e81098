/*
 * Tests how a leaderboard service is installed and how the local board stores scores, signs in and
 * shows its view. The storage cases report scores to a board on a text file, then open another
 * board on the same path to see what reached the disk. Sign-in and the view are driven by stepping
 * frames, which stand for real time. The cases that look at drawn text or at input hand the board
 * to Leaderboard::Install and keep a raw pointer to it. They install null at the end, because the
 * installed service outlives a single test.
 */
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/InputFeed.h"
#include "engine/services/LeaderboardService.h"
#include "engine/services/LocalLeaderboard.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScriptedLeaderboard.h"

namespace {

using engine::Leaderboard;
using engine::LeaderboardTimeScope;
using engine::LocalLeaderboard;
using testing_support::EngineFixture;

constexpr const char* kBoard = "main_board";

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison with the expected text.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Lines of a board file that are reports (not comments).
int ReportLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  int count = 0;
  // Adds 0 or 1 for each line. Without the empty() test a blank line would count, since its
  // line[0] is the null character and not '#'. Lines of all boards are counted, and a missing file
  // gives 0.
  for (std::string line; std::getline(in, line);) count += !line.empty() && line[0] != '#';
  return count;
}

TEST(LeaderboardServiceTest, ScriptsReachTheInstalledServiceAndTheUnavailableOneOtherwise) {
  // With nothing installed, Service() still returns a usable object. It accepts the sign-in
  // request below, but the player is not signed in afterwards.
  engine::LeaderboardService& fallback = Leaderboard::Service();
  EXPECT_FALSE(fallback.IsAvailable());
  fallback.AuthenticateLocalPlayer();
  EXPECT_FALSE(fallback.IsLocalPlayerAuthenticated());

  auto scripted = std::make_unique<engine::ScriptedLeaderboard>();
  // The move below empties the unique_ptr, so the address is taken first.
  engine::ScriptedLeaderboard* installed = scripted.get();
  Leaderboard::Install(std::move(scripted));
  EXPECT_EQ(&Leaderboard::Service(), installed);
  EXPECT_TRUE(Leaderboard::Service().IsAvailable());

  // Installing null brings the unavailable service back, which also keeps the scripted one from
  // staying on for later tests.
  Leaderboard::Install(nullptr);
  EXPECT_FALSE(Leaderboard::Service().IsAvailable());
}

// A local board in the engine's data folder; the engine's frames advance its real time.
class LocalLeaderboardTest : public EngineFixture {
 protected:
  std::filesystem::path file() const { return dataDir_ / "leaderboard.txt"; }
  // The board reads its file while it is constructed, so a second Open() acts as a relaunch. In
  // "board = Open()" the new board is built before the old one is destroyed, so it sees only what
  // the reports themselves have already written.
  std::unique_ptr<LocalLeaderboard> Open() const {
    return std::make_unique<LocalLeaderboard>(file(), kBoard);
  }
  // Counts 60 frames to a second, so 3.0 gives 180 frames. The cast drops a part of a frame, so a
  // test that must pass a time limit should ask for a little more than the limit.
  void StepRealSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0)); }
};

TEST_F(LocalLeaderboardTest, TheFileKeepsEachBoardsBestHundredValuesOnceAndTheViewTheTopTen) {
  const int64_t big = int64_t{1} << 40;
  // Fourteen reports with twelve different values, as 300 comes three times. The top ten therefore
  // leave out 0 and -2. The value of big needs more than 32 bits, so narrowing a score on its way
  // to the file or back would show.
  const std::vector<int64_t> reported = {5, 300, -2, 300, 7, big, 0, 90, 12, 41, 8, 66, 3, 300};
  auto board = Open();
  for (int64_t score : reported) board->ReportScore(score, kBoard);
  board->ReportScore(1'000'000, "other_board");

  const std::vector<int64_t> top = {big, 300, 90, 66, 41, 12, 8, 7, 5, 3};
  EXPECT_EQ(board->TopScores(LocalLeaderboard::kViewEntries), top);
  EXPECT_EQ(board->TopScores(2), (std::vector<int64_t>{big, 300}));

  // A relaunch reads back each value once, other boards included.
  board = Open();
  EXPECT_EQ(board->TopScores(LocalLeaderboard::kViewEntries), top);
  // Twelve different values of this board and the single one of other_board.
  EXPECT_EQ(ReportLines(file()), 12 + 1);

  // A hundred better scores push the others out of the file; a worse one is not kept.
  for (int64_t score = 1000; score < 1100; ++score) board->ReportScore(score, kBoard);
  // The lowest value an int64_t can hold ranks below everything kept, so a full board has no place
  // for it.
  board->ReportScore(std::numeric_limits<int64_t>::min(), kBoard);
  // The scores 1000 to 1099 and big make 101 candidates for 100 places, so 1000 drops out and 1001
  // is the last one kept. The extra line belongs to other_board, which does not use up places of
  // this one.
  EXPECT_EQ(ReportLines(file()), 100 + 1);
  // Asks for one more than the limit, so that a file with too many entries would show in the size.
  const std::vector<int64_t> kept = Open()->TopScores(LocalLeaderboard::kKeptEntries + 1);
  ASSERT_EQ(kept.size(), LocalLeaderboard::kKeptEntries);
  EXPECT_EQ(kept.front(), big);
  EXPECT_EQ(kept.back(), 1001);
}

TEST_F(LocalLeaderboardTest, ADamagedFileIsSetAsideAndTheBoardStartsEmpty) {
  // Each entry breaks the form of an id, one space and a number in its own way: trailing
  // characters, a missing or a second number, no id, a character an id may not have, or a value
  // past the int64_t range. The third entry starts with a good line, yet the whole file is set
  // aside and the 5 is not loaded.
  const std::string damaged[] = {
      "main_board 12x\n",
      "main_board\n",
      "main_board 5\nmain_board 6 7\n",
      " 5\n",
      "main board 5\n",
      "main_board 99999999999999999999\n",
      "main_board 5 \n",
      "main!board 5\n",
  };
  for (const std::string& content : damaged) {
    SCOPED_TRACE(content);
    // Clears the damaged file of the previous case as well. Otherwise this one would be set aside
    // under a numbered name, and the check below would read the old content.
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Open() reads it.
    std::ofstream(file()) << content;
    testing::internal::CaptureStderr();
    auto board = Open();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("damaged"), std::string::npos);
    EXPECT_TRUE(board->TopScores(LocalLeaderboard::kViewEntries).empty());
    EXPECT_EQ(ReadFile(dataDir_ / "leaderboard.txt.damaged"), content);  // kept, not deleted

    // The next report starts a new file; the damaged one stays where it was set aside.
    board->ReportScore(40, kBoard);
    // Opened while the first board still exists, so the report must have been written at once and
    // not when the board is destroyed.
    EXPECT_EQ(Open()->TopScores(LocalLeaderboard::kViewEntries), std::vector<int64_t>{40});
    EXPECT_EQ(ReadFile(dataDir_ / "leaderboard.txt.damaged"), content);
  }
}

TEST_F(LocalLeaderboardTest, ASecondDamagedFileDoesNotReplaceTheFirstOneSetAside) {
  std::ofstream(file()) << "first\n";
  testing::internal::CaptureStderr();
  // The returned board is dropped at once; constructing it is enough to read the file and set it
  // aside. That frees the path for the second file.
  Open();
  std::ofstream(file()) << "second\n";
  Open();
  // Ends the capture begun above; the messages themselves are not checked here.
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadFile(dataDir_ / "leaderboard.txt.damaged"), "first\n");
  EXPECT_EQ(ReadFile(dataDir_ / "leaderboard.txt.damaged-2"), "second\n");
}

TEST_F(LocalLeaderboardTest, AnIdThatCouldBreakTheFileIsRefusedAndNothingIsWritten) {
  auto board = Open();
  board->ReportScore(10, kBoard);
  // Written in front of a score, these ids would spoil the file: "main_board 999" would give
  // "main_board 999 999", a line with two numbers. The next launch would then set the whole file
  // aside and lose the good 10.
  for (const std::string id : {"", "main_board 999", "x\nmain_board 999", "main_board\r"}) {
    SCOPED_TRACE(id);
    testing::internal::CaptureStderr();
    board->ReportScore(999, id);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not valid"), std::string::npos);
  }
  EXPECT_EQ(ReportLines(file()), 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Open()->TopScores(LocalLeaderboard::kViewEntries), std::vector<int64_t>{10});
  // No message on reopening means that the file was read without being taken for damaged.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(LocalLeaderboardTest, AScoreThatCouldNotBeSavedIsKeptAndWrittenWithTheNextReport) {
  // A plain file where the board's folder should be makes every write fail.
  const std::filesystem::path folder = dataDir_ / "boards";
  std::ofstream(folder) << "in the way";
  // The folder's name is taken by a plain file, so the board can be constructed but has nowhere to
  // write.
  LocalLeaderboard board(folder / "leaderboard.txt", kBoard);
  testing::internal::CaptureStderr();
  board.ReportScore(70, kBoard);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("could not save"), std::string::npos);
  EXPECT_EQ(board.TopScores(LocalLeaderboard::kViewEntries), std::vector<int64_t>{70});

  std::filesystem::remove(folder);
  // Nothing in the test creates the folder, so the board has to do it when it saves. The report of
  // 20 must write the 70 from memory too, or the reopened board would list only 20.
  board.ReportScore(20, kBoard);
  LocalLeaderboard reopened(folder / "leaderboard.txt", kBoard);
  EXPECT_EQ(reopened.TopScores(LocalLeaderboard::kViewEntries), (std::vector<int64_t>{70, 20}));
}

TEST_F(LocalLeaderboardTest, SignInSucceedsByItselfAShortWhileAfterItIsAskedFor) {
  auto board = Open();
  EXPECT_TRUE(board->IsAvailable());
  StepRealSeconds(3.0);
  EXPECT_FALSE(board->IsLocalPlayerAuthenticated());  // never asked

  board->AuthenticateLocalPlayer();
  EXPECT_FALSE(board->IsLocalPlayerAuthenticated());
  StepRealSeconds(1.0);
  // The wait is longer than one second and at most two. Had this call started it over, only one
  // second would have passed at the last check, which is too short.
  board->AuthenticateLocalPlayer();  // asking again does not start the wait over
  EXPECT_FALSE(board->IsLocalPlayerAuthenticated());
  StepRealSeconds(1.0);
  EXPECT_TRUE(board->IsLocalPlayerAuthenticated());
  StepRealSeconds(60.0);
  EXPECT_TRUE(board->IsLocalPlayerAuthenticated());
}

TEST_F(LocalLeaderboardTest, SignInAndTheViewGoOnWhileTheGameIsPaused) {
  auto board = Open();
  // A time scale of zero stops game time, so both waits can only end if they count real time.
  engine::Time::SetTimeScale(0.0f);
  board->AuthenticateLocalPlayer();
  board->ShowLeaderboard(LeaderboardTimeScope::AllTime);
  StepRealSeconds(2.0);
  EXPECT_TRUE(board->IsLocalPlayerAuthenticated());
  StepRealSeconds(LocalLeaderboard::kViewSeconds);
  EXPECT_FALSE(board->viewOpen());
}

TEST_F(LocalLeaderboardTest, TheViewClosesByItselfAfterAFewSecondsOrWhenClosed) {
  auto board = Open();
  EXPECT_FALSE(board->viewOpen());
  board->ShowLeaderboard(LeaderboardTimeScope::AllTime);
  EXPECT_TRUE(board->viewOpen());
  StepRealSeconds(LocalLeaderboard::kViewSeconds / 2.0);
  EXPECT_TRUE(board->viewOpen());
  // One and a half times kViewSeconds have now passed since the view was opened.
  StepRealSeconds(LocalLeaderboard::kViewSeconds);
  EXPECT_FALSE(board->viewOpen());

  board->ShowLeaderboard(LeaderboardTimeScope::Today);
  EXPECT_TRUE(board->viewOpen());
  board->CloseView();
  EXPECT_FALSE(board->viewOpen());
}

TEST_F(LocalLeaderboardTest, TheOpenViewIsDrawnOverTheFrameWithTheTopScores) {
  auto board = Open();
  board->ReportScore(300, kBoard);
  board->ReportScore(1200, kBoard);
  LocalLeaderboard* view = board.get();
  // The service has to be installed for the frame to draw its view. The view pointer is good only
  // until another service is installed.
  engine::Leaderboard::Install(std::move(board));
  auto texts = [&] {
    std::vector<std::string> shown;
    for (const auto& item : frame().screenTexts) shown.push_back(item.text);
    return shown;
  };
  Step();
  EXPECT_TRUE(texts().empty());
  view->ShowLeaderboard(LeaderboardTimeScope::AllTime);
  Step();
  EXPECT_EQ(texts(), (std::vector<std::string>{"ALL-TIME BEST", "1.   1200", "2.   300"}));
  StepRealSeconds(LocalLeaderboard::kViewSeconds + 0.1);
  EXPECT_TRUE(texts().empty());
  engine::Leaderboard::Install(nullptr);
}

// What the scripts under the view saw: touches that began or ended, keys and buttons pressed.
class InputWatcher : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "InputWatcher"; }
  void Update() override {
    for (const engine::Touch& touch : engine::Input::touches()) {
      if (touch.phase == engine::TouchPhase::Began) ++began;
      if (touch.phase == engine::TouchPhase::Ended) ++ended;
    }
    // Adds at most one per frame, even if a key and a button go down together.
    if (engine::Input::anyKeyDown() || engine::Input::anyButtonDown()) ++presses;
  }
  int began = 0, ended = 0, presses = 0;
};

// While the view is open it takes every touch, key and button; a tap, a click or a back key
// closes it, and not even the release of that tap reaches the game under it.
TEST_F(LocalLeaderboardTest, TheOpenViewTakesAllInputAndATapOrABackKeyClosesIt) {
  struct Case {
    const char* name;
    std::function<void()> press, release;
    bool closes;
  };
  const Case cases[] = {
      {"a tap",
       [] {
         engine::InputFeed::TouchDown(1, {640, 360});
       },
       [] {
         engine::InputFeed::TouchUp(1, {640, 360});
       },
       true},
      {"a click",
       [] {
         engine::InputFeed::TouchDown(0, {100, 100});
       },
       [] {
         engine::InputFeed::TouchUp(0, {100, 100});
       },
       true},
      {"escape", [] { engine::InputFeed::KeyDown("escape"); },
       [] { engine::InputFeed::KeyUp("escape"); }, true},
      {"backspace", [] { engine::InputFeed::KeyDown("backspace"); },
       [] { engine::InputFeed::KeyUp("backspace"); }, true},
      {"the gamepad's b", [] { engine::InputFeed::ButtonDown("b"); },
       [] { engine::InputFeed::ButtonUp("b"); }, true},
      {"return", [] { engine::InputFeed::KeyDown("return"); },
       [] { engine::InputFeed::KeyUp("return"); }, false},
      {"the gamepad's a", [] { engine::InputFeed::ButtonDown("a"); },
       [] { engine::InputFeed::ButtonUp("a"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto board = Open();
    LocalLeaderboard* view = board.get();
    Leaderboard::Install(std::move(board));
    InputWatcher* watcher = nullptr;
    Build([&](engine::Scene& scene) {
      // A new watcher for each case starts its counts at zero.
      watcher = &scene.Create("Game").AddComponent<InputWatcher>();
    });
    view->ShowLeaderboard(LeaderboardTimeScope::AllTime);
    c.press();
    Step();
    EXPECT_EQ(view->viewOpen(), !c.closes);
    c.release();
    Step(3);
    // Checked after the release and three more frames, so a release let through late would be
    // counted too.
    EXPECT_EQ(watcher->began + watcher->ended + watcher->presses, 0);
    // Needed for return and the gamepad's a, which leave the view open.
    view->CloseView();
    engine::InputFeed::TouchDown(2, {10, 10});
    Step();
    EXPECT_EQ(watcher->began, 1) << "once the view is closed, the game gets its input again";
    // Finger 2 was never lifted, so the feed is cleared before the next case.
    engine::InputFeed::Reset();
  }
  Leaderboard::Install(nullptr);
}

TEST_F(LocalLeaderboardTest, TheViewListsOnlyPositiveScoresWrittenInTheFormatItIsGiven) {
  auto board = Open();
  // Only 1200 and 1234567 may be listed. The format wraps the score alone; the place number in
  // front stays outside the brackets.
  for (int64_t score : {0, -40, 1200, 1234567}) board->ReportScore(score, kBoard);
  board->SetScoreFormat(
      [](int64_t score) { return std::string("<") + std::to_string(score) + ">"; });
  LocalLeaderboard* view = board.get();
  Leaderboard::Install(std::move(board));
  view->ShowLeaderboard(LeaderboardTimeScope::AllTime);
  Step();
  std::vector<std::string> shown;
  for (const auto& item : frame().screenTexts) shown.push_back(item.text);
  EXPECT_EQ(shown, (std::vector<std::string>{"ALL-TIME BEST", "1.   <1234567>", "2.   <1200>"}));

  // Replaces the first board, so view must not be used from here on. The separate file keeps the
  // scores above out of this one.
  Leaderboard::Install(std::make_unique<LocalLeaderboard>(dataDir_ / "zero.txt", kBoard));
  auto& zero = static_cast<LocalLeaderboard&>(Leaderboard::Service());
  zero.ReportScore(0, kBoard);
  zero.ShowLeaderboard(LeaderboardTimeScope::AllTime);
  Step();
  // Stops the test if the count is wrong, since the next line reads the second text by index.
  ASSERT_EQ(frame().screenTexts.size(), 2u);
  EXPECT_EQ(frame().screenTexts[1].text, "No scores yet: go for a run!");
  Leaderboard::Install(nullptr);
}

}  // namespace
