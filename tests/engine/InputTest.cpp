/*
 * Feeds touches, keys, gamepad controls and focus changes into InputFeed and checks what Input
 * then reports, frame by frame. Events given between two frames take effect when the next frame is
 * built, which Step does. State, Touches and PadState turn that frame into a short string, so a
 * sequence of frames compares with plain literals. The feed is reached through static calls, so
 * the table tests call Reset before each case to start with nothing held.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputFeed.h"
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
  // The count is checked first, so touch 0 is asked for only in a frame that has one.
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
         // Both events come before the first frame, yet the touch takes two: the release is held
         // back a frame, so that a quick tap still shows its began.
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
         // The move falls in the frame of the press, where began wins. It is not replayed later,
         // so frame 2 reads stationary, not moved.
         InputFeed::TouchMove(0, {20, 10});
       },
       {"began", "stationary"}},
      {"a key tapped in one frame",
       [] {
         // Unlike a touch, a key has no closing phase: it reads held for the one frame of its
         // press, though already released, and up from the next.
         InputFeed::KeyDown("a");
         InputFeed::KeyUp("a");
       },
       {"none+a", "none", "none"}},
      {"focus lost as a finger and a key go down",
       [] {
         InputFeed::TouchDown(0, {10, 10});
         InputFeed::KeyDown("a");
         // The cancel of a touch that has just begun is held back like a release, while the key
         // behaves as if tapped.
         InputFeed::CancelAll();
       },
       {"began+a", "canceled", "none"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a case would inherit what the last one left down, such as the finger of "a
    // press held".
    InputFeed::Reset();
    c.events();
    for (const std::string& expected : c.frames) {
      // Only the first Step has events to work on; the later ones show how the state settles by
      // itself.
      Step();
      EXPECT_EQ(State(), expected);
    }
  }
}

TEST_F(InputTest, FocusLostWhileHoldingCancelsTheTouchAndReleasesTheKey) {
  Down(0, 100, 100);
  KeyDown("a");
  // Two frames take the touch past began, so the cancel below shows in the very next frame instead
  // of being held back.
  Step(2);
  EXPECT_EQ(State(), "stationary+a");
  InputFeed::CancelAll();
  Step();
  EXPECT_EQ(State(), "canceled");
  Step();
  EXPECT_EQ(State(), "none");
}

// The fingers of each touch this frame, in order, with their phases and x positions.
std::string Touches() {
  std::string touches;
  for (const Touch& touch : Input::touches()) {
    // The x is cut to a whole number, and each entry ends in a space, the last one too, so the
    // expected strings do as well.
    touches += std::to_string(touch.fingerId) + ":" + PhaseName(touch.phase) + "@" +
               std::to_string(static_cast<int>(touch.position.x)) + " ";
  }
  return touches;
}

// Fingers that end between others leave the rest in the order they went down, and later events
// still reach the right touch.
TEST_F(InputTest, TouchesKeepTheirOrderAndTheirEventsAsOthersEnd) {
  for (int finger = 1; finger <= 5; ++finger) Down(finger, 10.0f * finger, 0);
  Step();
  Up(2, 20, 0);
  Up(4, 45, 0);
  Step();
  // An ended touch stays listed for this frame at the place of its release: finger 4 went down at
  // 40, came up at 45 and reads 45.
  EXPECT_EQ(Touches(), "1:stationary@10 2:ended@20 3:stationary@30 4:ended@45 5:stationary@50 ");
  Move(5, 55, 0);
  Move(1, 15, 0);
  // Finger 2 ended before, so this is a new touch: it joins behind finger 5 and does not get its
  // old place back.
  Down(2, 25, 0);
  Step();
  EXPECT_EQ(Touches(), "1:moved@15 3:stationary@30 5:moved@55 2:began@25 ");
  Up(3, 35, 0);
  Down(6, 60, 0);
  // The release is held back together with its position: finger 6 reads began@60 in this frame and
  // ended@65 in the next.
  Up(6, 65, 0);
  Step();
  EXPECT_EQ(Touches(), "1:stationary@15 3:ended@35 5:stationary@55 2:stationary@25 6:began@60 ");
  Move(2, 28, 0);
  Step();
  EXPECT_EQ(Touches(), "1:stationary@15 5:stationary@55 2:moved@28 6:ended@65 ");
  InputFeed::CancelAll();
  Step();
  EXPECT_EQ(Touches(), "1:canceled@15 5:canceled@55 2:canceled@28 ");
  Down(5, 50, 0);
  // Finger 5 is dropped before a frame is built from it, so the list starts with 7. Finger 1 then
  // follows 7, as the order is that of going down, not of the ids.
  InputFeed::Reset();
  Down(7, 70, 0);
  Step();
  Down(1, 10, 0);
  Step();
  EXPECT_EQ(Touches(), "7:stationary@70 1:began@10 ");
}

// What the gamepad's "a" button and "leftx" axis read in a frame.
std::string PadState() {
  std::string state = Input::GetButtonDown("a") ? "down" : Input::GetButton("a") ? "held" : "up";
  // Four characters of the six-decimal text hide float rounding: 0.000000 gives 0.00 and -0.800000
  // gives -0.8.
  state += " x=" + std::to_string(Input::GetAxis("leftx")).substr(0, 4);
  return state;
}

// Buttons keep the rules of keys; an axis reads the last value given in the frame.
TEST_F(InputTest, GamepadButtonsAndAxesBecomeFrameStatesAsKeysDo) {
  struct Case {
    const char* name;
    std::function<void()> events;  // fed before the first frame
    std::vector<std::string> frames;
  };
  const Case cases[] = {
      {"a press and release in one frame",
       [] {
         InputFeed::ButtonDown("a");
         InputFeed::ButtonUp("a");
       },
       {"down x=0.00", "up x=0.00"}},
      {"a press held", [] { InputFeed::ButtonDown("a"); }, {"down x=0.00", "held x=0.00"}},
      {"the stick moved twice in a frame",
       [] {
         InputFeed::AxisMove("leftx", 0.3f);
         // The second value replaces the first, and the axis keeps it in frame 2 although no new
         // event comes.
         InputFeed::AxisMove("leftx", -0.8f);
       },
       {"up x=-0.8", "up x=-0.8"}},
      {"a key of the same name is another control",
       [] {
         InputFeed::KeyDown("a");
         InputFeed::ButtonDown("a");
         InputFeed::KeyUp("a");
       },
       {"down x=0.00", "held x=0.00"}},
      {"focus lost with a button held and the stick pushed",
       [] {
         InputFeed::ButtonDown("a");
         InputFeed::AxisMove("leftx", 1.0f);
         // The press still gets its down frame, but the axis reads 0 at once: the loss of focus
         // sets it after the 1.0.
         InputFeed::LoseFocus();
       },
       {"down x=0.00", "up x=0.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputFeed::Reset();
    c.events();
    for (const std::string& expected : c.frames) {
      Step();
      EXPECT_EQ(PadState(), expected);
    }
  }
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, ALossOfFocusIsToldInTheNextFrameOnlyWithEverythingLetGo) {
  Down(0, 100, 100);
  KeyDown("a");
  InputFeed::ButtonDown("start");
  Step(2);
  EXPECT_FALSE(Input::focusLost());
  InputFeed::LoseFocus();
  Step();
  EXPECT_TRUE(Input::focusLost());
  EXPECT_EQ(State(), "canceled");
  EXPECT_FALSE(Input::anyButton());
  Step();
  EXPECT_FALSE(Input::focusLost());
  EXPECT_EQ(State(), "none");
}

// What a view over the game takes, no script sees: neither the touches of the frame nor the
// rest of their fingers' lives, nor a key's press; keys stay held until they come up.
TEST_F(InputTest, AConsumedFrameHidesItsTouchesForGoodAndItsPressesOnce) {
  Down(1, 10, 10);
  Step();
  Down(2, 20, 20);
  KeyDown("a");
  InputFeed::ButtonDown("b");
  // The frame is built by hand here, so that ConsumeFrame can act on it before it is read.
  InputFeed::BuildFrame();
  InputFeed::ConsumeFrame();
  EXPECT_EQ(Touches(), "");
  EXPECT_FALSE(Input::GetKeyDown("a"));
  EXPECT_FALSE(Input::GetButtonDown("b"));
  EXPECT_TRUE(Input::GetKey("a"));
  // Fingers 1 and 2 were part of the consumed frame, so neither this move nor the release below
  // shows; finger 3 goes down afterwards and does.
  Move(1, 15, 10);
  Up(2, 20, 20);
  Down(3, 30, 30);
  Step();
  EXPECT_EQ(Touches(), "3:began@30 ");
  Up(1, 15, 10);
  Step();
  EXPECT_EQ(Touches(), "3:stationary@30 ");
}

TEST_F(InputTest, ATouchCanceledOnItsOwnEndsWithoutARelease) {
  Down(1, 10, 10);
  Down(2, 20, 20);
  // Finger 1 still shows began first and canceled a frame later; finger 2 goes on untouched.
  InputFeed::TouchCancel(1, {10, 10});
  Step();
  EXPECT_EQ(Touches(), "1:began@10 2:began@20 ");
  Step();
  EXPECT_EQ(Touches(), "1:canceled@10 2:stationary@20 ");
  // The finger's touch is already over, so its late release adds no ended entry.
  Up(1, 10, 10);
  Step();
  EXPECT_EQ(Touches(), "2:stationary@20 ");
}

}  // namespace
