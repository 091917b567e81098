/*
 * Holds the accepted key names in a single set that is built once and then shared by reference.
 * Matching is exact, including case and spaces: "left shift" is found, while "Left Shift" and
 * "leftshift" are not. Keys of the main block and the keypad are separate entries, so "1" does not
 * stand for "keypad 1".
 */
#include "engine/input/KeyNames.h"

namespace engine {

// The local static is initialised on the first call, even if that call comes from another static's
// initialiser, and C++ makes threads that arrive meanwhile wait for it. The list's order is not
// kept: std::set sorts by character value, so iteration starts at "#" and puts "f10" before "f2".
// A name entered twice would collapse into one without notice. std::less<> allows a lookup by
// string_view without building a std::string.
const std::set<std::string, std::less<>>& KeyNames::All() {
  // SDL_GetScancodeName of every scancode that has a name, in lower case, in scancode order.
  // clang-format off
  static const std::set<std::string, std::less<>> names = {
      "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s",
      "t", "u", "v", "w", "x", "y", "z", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "return",
      "escape", "backspace", "tab", "space", "-", "=", "[", "]", "\\", "#", ";", "'", "`", ",", ".",
      "/", "capslock", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
      "printscreen", "scrolllock", "pause", "insert", "home", "pageup", "delete", "end", "pagedown",
      "right", "left", "down", "up", "numlock", "keypad /", "keypad *", "keypad -", "keypad +",
      "keypad enter", "keypad 1", "keypad 2", "keypad 3", "keypad 4", "keypad 5", "keypad 6",
      "keypad 7", "keypad 8", "keypad 9", "keypad 0", "keypad .", "application", "power",
      "keypad =", "f13", "f14", "f15", "f16", "f17", "f18", "f19", "f20", "f21", "f22", "f23",
      "f24", "execute", "help", "menu", "select", "stop", "again", "undo", "cut", "copy", "paste",
      "find", "mute", "volumeup", "volumedown", "keypad ,", "keypad = (as400)", "alterase",
      "sysreq", "cancel", "clear", "prior", "separator", "out", "oper", "clear / again", "crsel",
      "exsel", "keypad 00", "keypad 000", "thousandsseparator", "decimalseparator", "currencyunit",
      "currencysubunit", "keypad (", "keypad )", "keypad {", "keypad }", "keypad tab",
      "keypad backspace", "keypad a", "keypad b", "keypad c", "keypad d", "keypad e", "keypad f",
      "keypad xor", "keypad ^", "keypad %", "keypad <", "keypad >", "keypad &", "keypad &&",
      "keypad |", "keypad ||", "keypad :", "keypad #", "keypad space", "keypad @", "keypad !",
      "keypad memstore", "keypad memrecall", "keypad memclear", "keypad memadd",
      "keypad memsubtract", "keypad memmultiply", "keypad memdivide", "keypad +/-", "keypad clear",
      "keypad clearentry", "keypad binary", "keypad octal", "keypad decimal", "keypad hexadecimal",
      "left ctrl", "left shift", "left alt", "left gui", "right ctrl", "right shift", "right alt",
      "right gui", "modeswitch", "audionext", "audioprev", "audiostop", "audioplay", "audiomute",
      "mediaselect", "www", "mail", "calculator", "computer", "ac search", "ac home", "ac back",
      "ac forward", "ac stop", "ac refresh", "ac bookmarks", "brightnessdown", "brightnessup",
      "displayswitch", "kbdillumtoggle", "kbdillumdown", "kbdillumup", "eject", "sleep", "app1",
      "app2", "audiorewind", "audiofastforward", "softleft", "softright", "call", "endcall"
  };
  // clang-format on
  return names;
}

}  // namespace engine
