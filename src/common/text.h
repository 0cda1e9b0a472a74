#pragma once
// The two text helpers nearly every screen and reader needs: a text in upper
// case (names and keys compare that way) and a text without its trailing
// blanks (fixed-width fields as they are shown).

#include <cctype>
#include <string>
#include <string_view>

namespace kalviro::common {

inline std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

inline std::string TrimRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

}  // namespace kalviro::common
