#include "platform/frontends/terminal/pc_keyboard.h"

#include <array>
#include <cstdint>

#include "platform/keys.h"
#include "platform/screen.h"

namespace kalviro::platform {

namespace {

// Unicode character -> code page 437 byte, built once from the code page's own
// table so that the two directions can never disagree.
struct ReverseCodePage {
  std::array<std::pair<char32_t, std::uint8_t>, 256> pairs{};
  ReverseCodePage() {
    for (int byte = 0; byte < 256; ++byte) {
      pairs[static_cast<std::size_t>(byte)] = {Cp437ToUnicode(static_cast<std::uint8_t>(byte)),
                                               static_cast<std::uint8_t>(byte)};
    }
  }
};

const ReverseCodePage& Reverse() {
  static const ReverseCodePage table;
  return table;
}

// Length of the UTF-8 sequence a lead byte announces, 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::optional<char> Cp437ByteOfCharacter(char32_t character) {
  // Control characters and ASCII map to themselves: the code page's pictures for
  // 1..31 are for showing, not for typing.
  if (character < 0x80) return static_cast<char>(character);
  for (const auto& [unicode, byte] : Reverse().pairs) {
    if (byte >= 0x80 && unicode == character) return static_cast<char>(byte);
  }
  // The pictures of the control bytes (smileys, arrows...) can be typed too.
  for (const auto& [unicode, byte] : Reverse().pairs) {
    if (byte > 0 && byte < 0x20 && unicode == character) return static_cast<char>(byte);
  }
  return std::nullopt;
}

std::vector<std::string> KeysOfTypedText(std::string_view utf8) {
  std::vector<std::string> keys;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = SequenceLength(lead);
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      ++i;
      continue;
    }
    char32_t character = length == 1 ? lead : (lead & (0xFF >> (length + 1)));
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      character = (character << 6) | (next & 0x3F);
    }
    // Overlong forms and surrogate halves are malformed, not characters.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!valid || character < kSmallest[length] || (character >= 0xD800 && character <= 0xDFFF)) {
      ++i;
      continue;
    }
    i += static_cast<std::size_t>(length);
    if (auto byte = Cp437ByteOfCharacter(character)) keys.emplace_back(1, *byte);
  }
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
