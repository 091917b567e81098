#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/headless/InputScript.h"

namespace {

using engine::Input;
using engine::InputFeed;
using engine::InputScript;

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
  const Case cases[] = {
      {"1 key-down left\n2 key-down Left\n", "line 2: unknown key 'Left'"},
      {"1 key-down shift\n", "line 1: unknown key 'shift'"},
      {"1 key-up left extra\n", "line 1: unknown key 'left extra'"},
      {"1 key-down esc\n", "line 1: unknown key 'esc' (keys are named in lower case"},
      {"# only a comment\n\n3 key-up   # no name\n", "line 3: a key event needs a key name"},
      {"1 down 0 10 10\n2 wiggle 0\n", "line 2: unknown event 'wiggle'"},
      {"0 down 0 10 10\n", "line 1: frames count from 1"},
      {"1 up 0 10\n", "line 1: a touch event needs ID X Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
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
    if (Input::GetKey("space")) held += held.empty() ? "space" : "+space";
    EXPECT_EQ(held, expected[frame - 1]) << "frame " << frame;
  }
  EXPECT_FALSE(Input::anyKey());
  InputFeed::Reset();
}

}  // namespace
