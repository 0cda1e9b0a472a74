#pragma once
// Keys as the program sees them: "" for none, one character, or the two-character
// extended form (character 0 followed by the scan code).

#include <string>
#include <string_view>

namespace kalviro::platform::keys {

inline std::string Extended(char scanCode) { return std::string{'\0', scanCode}; }

inline const std::string kF1 = Extended(59);
inline const std::string kF2 = Extended(60);
inline const std::string kF3 = Extended(61);
inline const std::string kF4 = Extended(62);
inline const std::string kF5 = Extended(63);
inline const std::string kF6 = Extended(64);
inline const std::string kF7 = Extended(65);
inline const std::string kF8 = Extended(66);
inline const std::string kF9 = Extended(67);
inline const std::string kF10 = Extended(68);
inline const std::string kShiftF10 = Extended(93);
inline const std::string kAltF2 = Extended(105);
inline const std::string kHome = Extended(71);
inline const std::string kUp = Extended(72);
inline const std::string kPgUp = Extended(73);
inline const std::string kLeft = Extended(75);
inline const std::string kRight = Extended(77);
inline const std::string kEnd = Extended(79);
inline const std::string kDown = Extended(80);
inline const std::string kPgDn = Extended(81);
inline const std::string kEnter = "\r";
inline const std::string kEscape = "\x1b";
inline const std::string kBackspace = "\b";
inline const std::string kTab = "\t";
inline const std::string kCtrlC = "\x03";

// Function key n (1..10) as an extended key.
inline std::string FunctionKey(int n) { return Extended(static_cast<char>(58 + n)); }

// The script/key name of a key ("F1", "ENTER", "A"...) and back; unknown names give "".
std::string KeyFromName(std::string_view name);
std::string NameOfKey(std::string_view key);

}  // namespace kalviro::platform::keys
