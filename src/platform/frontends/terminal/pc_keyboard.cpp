#include "platform/frontends/terminal/pc_keyboard.h"

#include "platform/keys.h"
#include "platform/screen.h"

namespace kalviro::platform {

std::vector<std::string> KeysOfTypedText(std::string_view utf8) {
  std::vector<std::string> keys;
  for (const char character : TypedTextToCp437(utf8)) keys.emplace_back(1, character);
  return keys;
}

std::string FunctionKeyWith(int n, KeyModifiers modifiers) {
  // Scan codes of the PC BIOS: F1..F10 and their Shift/Ctrl/Alt forms run in
  // blocks of ten; F11 and F12 came later and have a block of their own.
  if (n >= 1 && n <= 10) {
    const int base = modifiers.alt ? 103 : modifiers.ctrl ? 93 : modifiers.shift ? 83 : 58;
    return keys::Extended(static_cast<char>(base + n));
  }
  if (n == 11 || n == 12) {
    const int base = modifiers.alt ? 139 : modifiers.ctrl ? 137 : modifiers.shift ? 135 : 133;
    return keys::Extended(static_cast<char>(base + n - 11));
  }
  return "";
}

std::string AltKeyOf(char character) {
  // The PC keyboard's scan codes run along its rows of letters.
  constexpr std::string_view kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  constexpr int kRowStart[] = {16, 30, 44};
  const char upper = (character >= 'a' && character <= 'z') ? static_cast<char>(character - 'a' + 'A') : character;
  for (int row = 0; row < 3; ++row) {
    const std::size_t at = kRows[row].find(upper);
    if (at != std::string_view::npos) return keys::Extended(static_cast<char>(kRowStart[row] + static_cast<int>(at)));
  }
  if (upper >= '1' && upper <= '9') return keys::Extended(static_cast<char>(120 + (upper - '1')));
  if (upper == '0') return keys::Extended(static_cast<char>(129));
  return "";
}

}  // namespace kalviro::platform
