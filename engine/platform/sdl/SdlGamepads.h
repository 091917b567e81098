#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

union SDL_Event;
struct _SDL_GameController;

namespace engine::sdl {

/// Gamepads through SDL's game controller API, which knows the layout of most pads: each is
/// opened as it is plugged in (those present at start too) and closed as it goes. Buttons and
/// axes reach InputFeed under the names of GamepadNames, the sticks' y with up positive. With
/// several pads a button reads held while any of them holds it, and an axis reads the pad that
/// moved it last; a pad unplugged lets go of its buttons and puts every axis at rest.
class SdlGamepads {
 public:
  /// Starts SDL's game controller part; without it (said once on stderr) no gamepad is read.
  SdlGamepads();
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  /// Feeds a gamepad event to InputFeed; other events are left alone.
  void Handle(const SDL_Event& event);
  /// Forgets which buttons are held, after InputFeed let go of them all (focus lost).
  void Forget() { holders_.clear(); }

 private:
  void Add(int deviceIndex);
  void Remove(std::int32_t pad);
  void Press(std::int32_t pad, const std::string& button);
  void Release(std::int32_t pad, const std::string& button);

  bool started_ = false;
  // Open pads by SDL's instance id.
  std::map<std::int32_t, _SDL_GameController*> pads_;
  // The pads holding each button down.
  std::map<std::string, std::set<std::int32_t>> holders_;
};

}  // namespace engine::sdl
