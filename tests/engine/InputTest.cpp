#include <functional>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineFixture;

std::string PhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Stationary:
      return "stationary";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Canceled:
      return "canceled";
  }
  return "?";
}

// What finger 0 and the key "a" read in each frame.
std::string State() {
  std::string state = Input::touchCount() == 0 ? "none" : PhaseName(Input::GetTouch(0).phase);
  if (Input::GetKey("a")) state += "+a";
  return state;
}

class InputTest : public EngineFixture {};

TEST_F(InputTest, EventsBecomePhasesFrameByFrame) {
  struct Case {
    const char* name;
    std::function<void()> events;  // fed before the first frame
    std::vector<std::string> frames;
  };
  const Case cases[] = {
      {"a press and release in one frame",
       [] {
         InputFeed::TouchDown(0, {10, 10});
         InputFeed::TouchUp(0, {10, 10});
       },
       {"began", "ended", "none"}},
      {"a press held",
       [] {
         InputFeed::TouchDown(0, {10, 10});
       },
       {"began", "stationary"}},
      {"a press and a move",
       [] {
         InputFeed::TouchDown(0, {10, 10});
         InputFeed::TouchMove(0, {20, 10});
       },
       {"began", "stationary"}},
      {"a key tapped in one frame",
       [] {
         InputFeed::KeyDown("a");
         InputFeed::KeyUp("a");
       },
       {"none+a", "none", "none"}},
      {"focus lost as a finger and a key go down",
       [] {
         InputFeed::TouchDown(0, {10, 10});
         InputFeed::KeyDown("a");
         InputFeed::CancelAll();
       },
       {"began+a", "canceled", "none"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputFeed::Reset();
    c.events();
    for (const std::string& expected : c.frames) {
      Step();
      EXPECT_EQ(State(), expected);
    }
  }
}

TEST_F(InputTest, FocusLostWhileHoldingCancelsTheTouchAndReleasesTheKey) {
  Down(0, 100, 100);
  KeyDown("a");
  Step(2);
  EXPECT_EQ(State(), "stationary+a");
  InputFeed::CancelAll();
  Step();
  EXPECT_EQ(State(), "canceled");
  Step();
  EXPECT_EQ(State(), "none");
}

}  // namespace
