#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "tests/platform/ScopedEnvironment.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/SyntheticEvents.h"

namespace {

using namespace engine;
using namespace engine::sdl;

// Frames polled before giving up on an event SDL has not delivered.
constexpr int kMostFrames = 10;

// A gamepad made with SDL's virtual joystick driver, plugged into a window made with SDL's
// offscreen video driver: its buttons and sticks travel SDL's game controller events into the
// engine as a real pad's do.
class SdlGamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InputFeed::Reset();
    SdlBackend::Options options;
    options.title = "test";
    options.assetDir = assets_.path();
    backend_ = SdlBackend::Open(options);
    if (!backend_) GTEST_SKIP() << "no video driver to open a window with";
    PlugIn();
  }
  void TearDown() override {
    Unplug();
    backend_.reset();
    InputFeed::Reset();
  }

  void PlugIn() {
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    pad_ = SDL_JoystickOpen(index);
    if (!pad_) GTEST_SKIP() << "the virtual joystick does not open: " << SDL_GetError();
    id_ = SDL_JoystickInstanceID(pad_);
    Frame();  // the backend opens it as the game controller it is
  }

  void Unplug() {
    if (!pad_) return;
    SDL_JoystickClose(pad_);
    pad_ = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (SDL_JoystickGetDeviceInstanceID(index) == id_) SDL_JoystickDetachVirtual(index);
    }
  }

  void Frame() {
    backend_->PollEvents();
    InputFeed::BuildFrame();
  }

  // Polls frames until the condition holds or kMostFrames have gone.
  template <class Condition>
  bool FramesUntil(Condition holds) {
    for (int frame = 0; frame < kMostFrames; ++frame) {
      Frame();
      if (holds()) return true;
    }
    return false;
  }

  void SetButton(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(pad_, button, down ? 1 : 0);
  }

  platform_tests::ScopedEnvironment videoDriver_{"SDL_VIDEODRIVER", "offscreen"};
  platform_tests::ScopedEnvironment audioDriver_{"SDL_AUDIODRIVER", "dummy"};
  // An offscreen window never has the keyboard's focus, and SDL drops a pad's events while no
  // window of the program has it.
  platform_tests::ScopedEnvironment background_{"SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1"};
  platform_tests::TempFolder assets_;
  std::unique_ptr<SdlBackend> backend_;
  SDL_Joystick* pad_ = nullptr;
  SDL_JoystickID id_ = -1;
};

TEST_F(SdlGamepadTest, ButtonsReachTheGameUnderTheirNamesAsTheyGoDownAndUp) {
  const std::pair<SDL_GameControllerButton, const char*> buttons[] = {
      {SDL_CONTROLLER_BUTTON_A, "a"},
      {SDL_CONTROLLER_BUTTON_B, "b"},
      {SDL_CONTROLLER_BUTTON_START, "start"},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "dpleft"},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "dpdown"},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "leftshoulder"},
  };
  // Not a structured binding: clang 14 does not let lambdas capture one.
  for (const auto& entry : buttons) {
    const SDL_GameControllerButton button = entry.first;
    const char* name = entry.second;
    SCOPED_TRACE(name);
    SetButton(button, true);
    EXPECT_TRUE(FramesUntil([&] { return Input::GetButtonDown(name); }));
    Frame();
    EXPECT_TRUE(Input::GetButton(name));
    SetButton(button, false);
    EXPECT_TRUE(FramesUntil([&] { return !Input::GetButton(name); }));
  }
  EXPECT_FALSE(Input::anyKey()) << "a gamepad's button is no key";
}

// Sticks read from -1 to 1 with up and right positive, triggers from 0 to 1.
TEST_F(SdlGamepadTest, AxesReadAsFractionsWithUpPositive) {
  struct Case {
    SDL_GameControllerAxis axis;
    Sint16 raw;
    const char* name;
    float value;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, "leftx", 1.0f},
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, "leftx", -1.0f},
      {SDL_CONTROLLER_AXIS_LEFTY, -32768, "lefty", 1.0f},
      {SDL_CONTROLLER_AXIS_LEFTY, 16384, "lefty", -0.5f},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, "righttrigger", 1.0f},
      {SDL_CONTROLLER_AXIS_LEFTX, 0, "leftx", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.raw));
    SDL_JoystickSetVirtualAxis(pad_, c.axis, c.raw);
    EXPECT_TRUE(FramesUntil([&] { return std::abs(Input::GetAxis(c.name) - c.value) < 0.001f; }))
        << Input::GetAxis(c.name);
  }
}

TEST_F(SdlGamepadTest, AGamepadUnpluggedLetsGoOfItsButtonsAndPutsItsSticksAtRest) {
  SetButton(SDL_CONTROLLER_BUTTON_A, true);
  SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  ASSERT_TRUE(FramesUntil([] { return Input::GetButton("a") && Input::GetAxis("leftx") > 0.9f; }));
  Unplug();
  EXPECT_TRUE(
      FramesUntil([] { return !Input::GetButton("a") && Input::GetAxis("leftx") == 0.0f; }));

  PlugIn();  // plugged in again, it works as before
  SetButton(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_TRUE(FramesUntil([] { return Input::GetButtonDown("b"); }));
}

// Focus goes while a button is held: the game reads it let go, and its late release changes
// nothing; the next press is a press.
TEST_F(SdlGamepadTest, LosingTheFocusLetsGoOfTheGamepadAndTellsTheGame) {
  SetButton(SDL_CONTROLLER_BUTTON_A, true);
  ASSERT_TRUE(FramesUntil([] { return Input::GetButton("a"); }));
  PushWindowChange(backend_->windowId(), WindowChange::FocusLost);
  PushWindowChange(backend_->windowId(), WindowChange::FocusGained);
  Frame();
  EXPECT_TRUE(Input::focusLost());
  Frame();
  EXPECT_FALSE(Input::GetButton("a"));
  SetButton(SDL_CONTROLLER_BUTTON_A, false);
  Frame();
  Frame();
  EXPECT_FALSE(Input::anyButton());
  SetButton(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(FramesUntil([] { return Input::GetButtonDown("a"); }));
}

}  // namespace
