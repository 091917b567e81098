/*
 * Checks the text format of scripted input from both ends: what the parser refuses, and what the
 * game reads once a script is accepted. Accepted scripts are played frame by frame: the script
 * feeds its events for a frame, the feed builds that frame, and only then is the input queried.
 * The feed's state is shared by the whole process, so these tests reset it before and after use.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/headless/InputScript.h"

namespace {

using engine::Input;
using engine::InputFeed;
using engine::InputScript;

// Text that parses gives "no mistake", which contains none of the expected messages, so a script
// wrongly accepted fails its case.
std::string MistakeIn(const std::string& text) {
  try {
    InputScript::Parse(text);
  } catch (const std::invalid_argument& mistake) {
    return mistake.what();
  }
  return "no mistake";
}

TEST(InputScriptTest, MistakesAreRefusedNamingTheLineAndWhatIsWrong) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Blank and comment lines count towards the line number. A key event takes the rest of its line
  // as the name, hence 'left extra', while a button is a single word and 'b' is left over.
  const Case cases[] = {
      {"1 key-down left\n2 key-down Left\n", "line 2: unknown key 'Left'"},
      {"1 key-down shift\n", "line 1: unknown key 'shift'"},
      {"1 key-up left extra\n", "line 1: unknown key 'left extra'"},
      {"1 key-down esc\n", "line 1: unknown key 'esc' (keys are named in lower case"},
      {"# only a comment\n\n3 key-up   # no name\n", "line 3: a key event needs a key name"},
      {"1 down 0 10 10\n2 wiggle 0\n", "line 2: unknown event 'wiggle'"},
      {"0 down 0 10 10\n", "line 1: frames count from 1"},
      {"1 up 0 10\n", "line 1: a touch event needs ID X Y"},
      {"1 pad-down A\n", "line 1: unknown button 'A' (buttons are a, b, x, y"},
      {"1 pad-up\n", "line 1: a button event needs a button name"},
      {"1 pad-down a b\n", "line 1: unexpected 'b'"},
      {"1 pad-axis leftx\n", "line 1: an axis event needs a value"},
      {"1 pad-axis left 0.5\n", "line 1: unknown axis 'left' (axes are leftx"},
      {"1 pad-axis lefty 1.5\n", "line 1: an axis value is from -1 to 1"},
      {"1 pad-axis lefty up\n", "line 1: an axis event needs a value"},
      {"1 focus-lost now\n", "line 1: unexpected 'now'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A substring is enough, so a case may stop before the list of valid names.
    EXPECT_NE(MistakeIn(c.text).find(c.message), std::string::npos) << MistakeIn(c.text);
  }
}

// Key names may have spaces; a comment may follow them.
TEST(InputScriptTest, KeyEventsReachTheGameUnderTheirNames) {
  const InputScript script = InputScript::Parse(
      "1 key-down left shift\n"
      "1 key-down  space   # jump\n"
      "2 key-up left shift\n"
      "3 key-up space\n");
  InputFeed::Reset();
  const char* const expected[] = {"left shift+space", "space", ""};
  for (int frame = 1; frame <= 3; ++frame) {
    script.Feed(frame);
    InputFeed::BuildFrame();
    std::string held;
    if (Input::GetKey("left shift")) held += "left shift";
    // Frame 1 gives "left shift+space"; with shift up in frame 2, "space" stands without the plus.
    if (Input::GetKey("space")) held += held.empty() ? "space" : "+space";
    EXPECT_EQ(held, expected[frame - 1]) << "frame " << frame;
  }
  EXPECT_FALSE(Input::anyKey());
  InputFeed::Reset();
}

TEST(InputScriptTest, GamepadEventsAndALossOfFocusReachTheGame) {
  const InputScript script = InputScript::Parse(
      "1 pad-down start\n"
      "1 pad-axis leftx -0.75\n"
      "2 pad-up start   # let go\n"
      "2 pad-down a\n"
      "3 focus-lost\n");
  InputFeed::Reset();
  struct Frame {
    bool start, a;
    float x;
    bool focusLost;
  };
  // The axis holds -0.75 through frame 2 without a new event. Losing focus in frame 3 lets go of a
  // and centres the axis with no pad-up in the script, and is itself reported for that one frame.
  const Frame expected[] = {{true, false, -0.75f, false},
                            {false, true, -0.75f, false},
                            {false, false, 0.0f, true},
                            {false, false, 0.0f, false}};
  for (int frame = 1; frame <= 4; ++frame) {
    SCOPED_TRACE(frame);
    script.Feed(frame);
    InputFeed::BuildFrame();
    const Frame& e = expected[frame - 1];
    EXPECT_EQ(Input::GetButton("start"), e.start);
    EXPECT_EQ(Input::GetButton("a"), e.a);
    EXPECT_EQ(Input::GetAxis("leftx"), e.x);
    EXPECT_EQ(Input::focusLost(), e.focusLost);
  }
  InputFeed::Reset();
}

}  // namespace
