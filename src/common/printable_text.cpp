#include "common/printable_text.h"

namespace kalviro::common {

std::string PrintableText(std::string_view text) {
  constexpr const char* kHexDigits = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte >= 0x7F) {
      // Bytes above 127 too: 0x9B alone is a control sequence introducer to a
      // terminal that reads eight-bit controls.
      out += "\\x";
      out += kHexDigits[byte >> 4];
      out += kHexDigits[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace kalviro::common
