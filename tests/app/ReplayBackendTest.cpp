#include "app/ReplayBackend.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/headless/HeadlessBackend.h"

namespace {

// A window's backend whose player presses keys at given polls.
class PressingBackend : public engine::HeadlessBackend {
 public:
  explicit PressingBackend(std::map<int, std::string> presses) : presses_(std::move(presses)) {
    KeepFrames();
  }
  bool PollEvents() override {
    HeadlessBackend::PollEvents();
    if (auto found = presses_.find(frame()); found != presses_.end()) {
      engine::InputFeed::KeyDown(found->second);
    }
    return true;
  }

 private:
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
  game::ReplayBackend replay(window, times_);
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
  EXPECT_EQ(replay.FrameSeconds(), 0.0);
}

// At a speed of n, one frame in n is drawn.
TEST_F(ReplayBackendTest, FasterSpeedsDrawOneFrameInTwoOrFour) {
  PressingBackend window({{1, "2"}, {5, "4"}, {13, "1"}});
  game::ReplayBackend replay(window, times_);
  std::string drawn;
  for (int poll = 1; poll <= 14; ++poll) {
    replay.PollEvents();
    drawn += replay.WantsFrame() ? 'x' : '.';
  }
  EXPECT_EQ(drawn, ".x.x...x...xxx");
}

}  // namespace
