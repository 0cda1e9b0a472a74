#pragma once
// What the PC keyboard would have delivered for a key pressed on today's
// keyboard: typed text arrives as UTF-8 and the program reads code page 437
// bytes; function keys with Shift, Ctrl or Alt have scan codes of their own.
// Both interactive frontends build their keys here.

#include <string>
#include <string_view>
#include <vector>

namespace kalviro::platform {

// One key per character of the UTF-8 text that code page 437 can show
// (TypedTextToCp437, the conversion of every frontend).
std::vector<std::string> KeysOfTypedText(std::string_view utf8);

// Scan codes of PC keys that have no name in keys.h (the program ignores them,
// but they must not read as some other key).
inline constexpr char kScanShiftTab = 15;
inline constexpr char kScanInsert = 82;
inline constexpr char kScanDelete = 83;

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The extended key of function key n (1..12) with its modifiers, as the PC BIOS
// numbered them (F1 59, Shift+F1 84, Ctrl+F1 94, Alt+F1 104, F11 133...); ""
// for an n out of range. One modifier counts, in the order Alt, Ctrl, Shift.
std::string FunctionKeyWith(int n, KeyModifiers modifiers);

// The extended key of Alt with a letter or digit (Alt+Q 16, Alt+A 30, Alt+Z 44,
// Alt+1 120 ... Alt+0 129); "" for other characters.
std::string AltKeyOf(char character);

}  // namespace kalviro::platform
