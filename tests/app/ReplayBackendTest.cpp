#include "app/ReplayBackend.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "state/ButtonFocus.h"

namespace {

// A window's backend whose player presses keys at given polls. It closes at the 50th, so that
// a replay paused by mistake cannot poll for ever.
class PressingBackend : public engine::HeadlessBackend {
 public:
  explicit PressingBackend(std::map<int, std::string> presses) : presses_(std::move(presses)) {
    KeepFrames();
  }
  bool PollEvents() override {
    HeadlessBackend::PollEvents();
    if (auto found = presses_.find(frame()); found != presses_.end()) Press(found->second);
    return frame() < 50;
  }

 private:
  // A key, or "tap" for a finger put down and lifted.
  static void Press(const std::string& key) {
    if (key != "tap") return engine::InputFeed::KeyDown(key);
    engine::InputFeed::TouchDown(0, {10.0f, 10.0f});
    engine::InputFeed::TouchUp(0, {10.0f, 10.0f});
  }

  std::map<int, std::string> presses_;
};

class ReplayBackendTest : public ::testing::Test {
 protected:
  ReplayBackendTest() { engine::InputFeed::Reset(); }
  ~ReplayBackendTest() override { engine::InputFeed::Reset(); }
  const std::vector<double> times_ = {0.01, 0.02};
};

TEST_F(ReplayBackendTest, ThePlayersInputWorksTheReplayAndNeverReachesTheGame) {
  PressingBackend window({{1, "left"}, {2, "p"}, {5, "p"}, {6, "escape"}});
  game::ReplayBackend replay(window);
  replay.Play(times_, game::ReplayBackend::Escape::EndsProgram);
  engine::InputFeed::KeyDown("right");  // the recorded event of the first frame
  EXPECT_TRUE(replay.PollEvents());
  engine::InputFeed::BuildFrame();
  EXPECT_TRUE(engine::Input::GetKey("right"));
  EXPECT_FALSE(engine::Input::GetKey("left"));

  // Paused at the second poll, it polls on until the fifth resumes it.
  EXPECT_TRUE(replay.PollEvents());
  EXPECT_EQ(window.frame(), 5);
  EXPECT_FALSE(replay.PollEvents());
  EXPECT_EQ(replay.FrameSeconds(), 0.01);
  EXPECT_EQ(replay.FrameSeconds(), 0.02);
  EXPECT_EQ(replay.FrameSeconds(), 1.0 / 60.0) << "past the recording, on to its results";
}

// At a speed of n, one frame in n is drawn.
TEST_F(ReplayBackendTest, FasterSpeedsDrawOneFrameInTwoOrFour) {
  PressingBackend window({{1, "2"}, {5, "4"}, {13, "1"}});
  game::ReplayBackend replay(window);
  replay.Play(times_, game::ReplayBackend::Escape::EndsProgram);
  std::string drawn;
  for (int poll = 1; poll <= 14; ++poll) {
    replay.PollEvents();
    drawn += replay.WantsFrame() ? 'x' : '.';
  }
  EXPECT_EQ(drawn, ".x.x...x...xxx");
}

// Around a replay watched in the game everything reaches the game as it comes; in it, Escape or
// a tap plays the rest undrawn and silent, with the window kept open, and the hint names the
// replay's keys until it ends.
TEST_F(ReplayBackendTest, AWatchedReplaySkipsToItsEndAtEscapeOrATapAndHandsEverythingOnAfter) {
  for (const char* leave : {"escape", "tap"}) {
    SCOPED_TRACE(leave);
    engine::InputFeed::Reset();
    PressingBackend window({{1, "left"}, {3, leave}, {4, "p"}, {6, "right"}});
    game::ReplayBackend replay(window);
    EXPECT_TRUE(replay.PollEvents());
    engine::InputFeed::BuildFrame();
    EXPECT_TRUE(engine::Input::GetKey("left"));
    EXPECT_EQ(replay.FrameSeconds(), 1.0 / 60.0);

    replay.Play(times_, game::ReplayBackend::Escape::SkipsToEnd);
    EXPECT_NE(game::ButtonFocus::ReplayHint.find("ESC"), std::string::npos);
    EXPECT_TRUE(replay.PollEvents());
    EXPECT_TRUE(replay.WantsFrame());
    EXPECT_TRUE(replay.PollEvents());  // Escape or the tap
    EXPECT_FALSE(replay.WantsFrame());
    EXPECT_TRUE(replay.PollEvents());  // P pauses no replay that skips to its end
    EXPECT_EQ(window.frame(), 4);
    EXPECT_FALSE(replay.WantsFrame());
    replay.PlayOneShot(engine::AudioClip("tick"), 1.0f, {});
    EXPECT_TRUE(window.sounds().empty());
    EXPECT_EQ(replay.FrameSeconds(), 0.01);

    replay.Stop();
    EXPECT_TRUE(game::ButtonFocus::ReplayHint.empty());
    EXPECT_TRUE(replay.PollEvents());
    EXPECT_TRUE(replay.PollEvents());
    engine::InputFeed::BuildFrame();
    EXPECT_TRUE(engine::Input::GetKeyDown("right"));
    EXPECT_TRUE(replay.WantsFrame());
    EXPECT_EQ(replay.FrameSeconds(), 1.0 / 60.0);
  }
}

// After its last frame a replay the program was started for waits for Escape, or for the
// window to close.
TEST_F(ReplayBackendTest, AReplayOfAFileHoldsItsLastFrameUntilEscape) {
  PressingBackend window({{9, "escape"}});
  game::ReplayBackend replay(window);
  replay.Play(times_, game::ReplayBackend::Escape::EndsProgram);
  for (int frame = 0; frame < 2; ++frame) EXPECT_TRUE(replay.PollEvents());
  replay.HoldLastFrame();
  EXPECT_EQ(window.frame(), 9);

  PressingBackend closed({});
  game::ReplayBackend held(closed);
  held.Play(times_, game::ReplayBackend::Escape::EndsProgram);
  held.HoldLastFrame();
  EXPECT_EQ(closed.frame(), 50);
}

// Ctrl+Q, which the game never sees in a replay, ends the program there as everywhere, also in
// a replay watched in the game; Q alone does not. Nor does a held last frame wait on a window
// closed while the replay ran.
TEST_F(ReplayBackendTest, CtrlQOrTheWindowClosingEndsAReplayAndItsHeldLastFrame) {
  for (const auto escape :
       {game::ReplayBackend::Escape::EndsProgram, game::ReplayBackend::Escape::SkipsToEnd}) {
    PressingBackend window({{1, "q"}, {2, "left ctrl"}, {3, "q"}});
    game::ReplayBackend replay(window);
    replay.Play(times_, escape);
    EXPECT_TRUE(replay.PollEvents());
    EXPECT_TRUE(replay.PollEvents());
    EXPECT_FALSE(replay.PollEvents());
    replay.HoldLastFrame();
    EXPECT_EQ(window.frame(), 3);
  }
  PressingBackend closing({});
  game::ReplayBackend replay(closing);
  replay.Play(times_, game::ReplayBackend::Escape::EndsProgram);
  while (replay.PollEvents()) {
  }
  replay.HoldLastFrame();
  EXPECT_EQ(closing.frame(), 50);
}

// A tap in a replay the program was started for leaves it running.
TEST_F(ReplayBackendTest, ATapDoesNotEndAReplayOfAFile) {
  PressingBackend window({{1, "tap"}});
  game::ReplayBackend replay(window);
  replay.Play(times_, game::ReplayBackend::Escape::EndsProgram);
  EXPECT_TRUE(replay.PollEvents());
  EXPECT_TRUE(replay.WantsFrame());
}

}  // namespace
