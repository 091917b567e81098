/*
 * Translates SDL controller events into named button and axis changes on InputFeed. Handle sorts
 * the events: device events open or close pads in pads_, and button events go through holders_,
 * which merges several pads into one state per button. Axis values skip that bookkeeping and go
 * straight to InputFeed.
 */
#include "engine/platform/sdl/SdlGamepads.h"

#include <algorithm>
#include <iostream>

#include <SDL.h>

#include "engine/input/GamepadNames.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"

namespace engine::sdl {

namespace {

// SDL's axes run from -32768 to 32767, its sticks' y downwards.
float AxisValue(SDL_GameControllerAxis axis, Sint16 raw) {
  // The negative side reaches one step further than the positive: -32768 / 32767 is just below -1,
  // so the clamp brings it back to -1.
  const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  const bool upwards = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
  return upwards ? -value : value;
}

}  // namespace

SdlGamepads::SdlGamepads() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) std::cerr << "warning: gamepads cannot be read: " << SDL_GetError() << "\n";
}

SdlGamepads::~SdlGamepads() {
  // Pads are closed while the subsystem that owns them is still running.
  for (const auto& pad : pads_) SDL_GameControllerClose(pad.second);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; for a removed one and for buttons it is the
      // instance id that keys pads_.
      Add(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Remove(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* name = SDL_GameControllerGetStringForButton(
          static_cast<SDL_GameControllerButton>(event.cbutton.button));
      // SDL gives null for a button it has no name for, and names GamepadNames does not list are
      // dropped too.
      if (!name || !GamepadNames::IsButton(name)) break;
      if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        Press(event.cbutton.which, name);
      } else {
        Release(event.cbutton.which, name);
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
      const char* name = SDL_GameControllerGetStringForAxis(axis);
      if (!name || !GamepadNames::IsAxis(name)) break;
      InputFeed::AxisMove(name, AxisValue(axis, event.caxis.value));
      break;
    }
    default:
      break;
  }
}

// A pad already open (SDL tells of the pads present at start once more) keeps its one handle.
void SdlGamepads::Add(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    std::cerr << "warning: a gamepad cannot be opened: " << SDL_GetError() << "\n";
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // When the id is already in the map, emplace inserts nothing. SDL counts the opens of a
  // controller, so this close takes back only the extra one.
  if (!pads_.emplace(id, pad).second) SDL_GameControllerClose(pad);
}

void SdlGamepads::Remove(std::int32_t pad) {
  const auto found = pads_.find(pad);
  if (found == pads_.end()) return;
  SDL_GameControllerClose(found->second);
  pads_.erase(found);
  for (auto holder = holders_.begin(); holder != holders_.end();) {
    // The name is copied and the iterator advanced before Release, which may erase this entry: the
    // key would die with it while ButtonUp still needs the name.
    const std::string button = (holder++)->first;
    Release(pad, button);
  }
  for (const std::string& axis : GamepadNames::Axes()) InputFeed::AxisMove(axis, 0.0f);
}

void SdlGamepads::Press(std::int32_t pad, const std::string& button) {
  std::set<std::int32_t>& holders = holders_[button];
  // Only the first pad to hold a button reports it down, so this test must come before the insert.
  if (holders.empty()) InputFeed::ButtonDown(button);
  holders.insert(pad);
}

void SdlGamepads::Release(std::int32_t pad, const std::string& button) {
  const auto found = holders_.find(button);
  // A release without a recorded press is ignored, as when Forget ran while the button was held.
  // With pads 1 and 2 holding a button, pad 1's release leaves {2} and reports nothing; pad 2's
  // then sends ButtonUp.
  if (found == holders_.end() || found->second.erase(pad) == 0) return;
  if (!found->second.empty()) return;
  holders_.erase(found);
  InputFeed::ButtonUp(button);
}

}  // namespace engine::sdl
