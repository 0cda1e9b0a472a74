#pragma once
// A text as a JSON string. Names come from outside files: anything but plain
// printable ASCII is escaped, so the output is valid whatever they hold.

#include <cstdio>
#include <string>
#include <string_view>

namespace kalviro::common {

inline std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

}  // namespace kalviro::common
