#include <array>
#include <set>
#include <string>
#include <vector>

// The tests are built without SDL's include folder; its headers are found through SDL2/.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/GamepadNames.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/KeyNames.h"
#include "engine/platform/sdl/SdlInput.h"
#include "state/Names.h"
#include "state/PlayerControls.h"

namespace {

using engine::GamepadNames;
using engine::Input;
using engine::InputFeed;
using engine::KeyNames;
using game::PlayerControls;

// The name a key pressed on the desktop reads as, found among the key names; empty when it reads
// as none of them.
std::string NameReadFor(SDL_Scancode scancode) {
  InputFeed::Reset();
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = scancode;
  engine::sdl::SdlInput().Handle(event);
  InputFeed::BuildFrame();
  for (const std::string& name : KeyNames::All()) {
    if (Input::GetKey(name)) return name;
  }
  return "";
}

// Scripts may name exactly the keys a player can press: every key the desktop backend reads
// has a name of the table, and every name of the table is a key it reads.
TEST(KeyNamesTest, TheDesktopBackendReadsEveryKeyUnderANameOfTheTable) {
  std::set<std::string, std::less<>> read;
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
    const auto scancode = static_cast<SDL_Scancode>(code);
    if (SDL_GetScancodeName(scancode)[0] == '\0') continue;
    const std::string name = NameReadFor(scancode);
    EXPECT_FALSE(name.empty()) << "scancode " << code << " '" << SDL_GetScancodeName(scancode)
                               << "'";
    read.insert(name);
  }
  InputFeed::Reset();
  EXPECT_EQ(read, KeyNames::All());
}

template <size_t n>
void Append(std::vector<const char*>& names, const std::array<const char*, n>& more) {
  names.insert(names.end(), more.begin(), more.end());
}

TEST(KeyNamesTest, TheKeysTheGameReadsCanBePressed) {
  std::vector<const char*> keys = {game::TiltPlusKey, game::TiltMinusKey, game::PauseKey,
                                   PlayerControls::kRestartKey};
  Append(keys, PlayerControls::kConfirmKeys);
  Append(keys, PlayerControls::kBackKeys);
  Append(keys, PlayerControls::kStepKeys);
  for (const char* key : keys) EXPECT_TRUE(KeyNames::Contains(key)) << key;
}

// The gamepad's names are those SDL's game controller API gives every button and axis.
TEST(GamepadNamesTest, EveryButtonAndAxisOfSdlsGameControllersHasItsNameInTheTables) {
  std::set<std::string, std::less<>> buttons, axes;
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    buttons.insert(
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button)));
  }
  for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
    axes.insert(SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis)));
  }
  EXPECT_EQ(buttons, GamepadNames::Buttons());
  EXPECT_EQ(axes, GamepadNames::Axes());
}

TEST(GamepadNamesTest, TheButtonsAndAxesTheGameReadsAreOnAGamepad) {
  std::vector<const char*> buttons = {PlayerControls::kConfirmButton, PlayerControls::kBackButton,
                                      PlayerControls::kPauseButton};
  Append(buttons, PlayerControls::kStepButtons);
  Append(buttons, PlayerControls::kTiltBackButtons);
  Append(buttons, PlayerControls::kTiltForwardButtons);
  for (const char* button : buttons) EXPECT_TRUE(GamepadNames::IsButton(button)) << button;
  for (const char* axis : {PlayerControls::kStickX, PlayerControls::kStickY}) {
    EXPECT_TRUE(GamepadNames::IsAxis(axis)) << axis;
  }
}

}  // namespace
