#include <set>
#include <string>

// The tests are built without SDL's include folder; its headers are found through SDL2/.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/platform/sdl/SdlInput.h"
#include "state/Names.h"

namespace {

using engine::Input;
using engine::InputFeed;
using engine::KeyNames;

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

TEST(KeyNamesTest, TheKeysTheGameReadsCanBePressed) {
  for (const char* key : {game::TiltPlusKey, game::TiltMinusKey, game::PauseKey}) {
    EXPECT_TRUE(KeyNames::Contains(key)) << key;
  }
}

}  // namespace
