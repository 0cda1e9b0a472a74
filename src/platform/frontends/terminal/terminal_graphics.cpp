/*
 * Turns a configured word and the terminal's replies into one way of drawing graphics screens. The
 * parser walks the input once, picks out the replies it knows and passes other bytes on, and the
 * resolver consults those replies only when the choice is Auto. Nothing is remembered between
 * calls, so a reply split across two reads is recognised only when both pieces are passed
 * together.
 */
#include "platform/frontends/terminal/terminal_graphics.h"

#include <cctype>
#include <string>
#include <vector>

namespace kalviro::platform {

namespace {

// Any non-digit ends a field and an empty field counts as 0, so "4;600;800" gives 4, 600, 800 and
// an empty text gives a single 0.
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers;
  int value = 0;
  bool any = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
      // Capped at each digit, so the next multiplication by 10 cannot overflow an int.
      if (value > 1000000) value = 1000000;
    } else {
      numbers.push_back(any ? value : 0);
      value = 0;
      any = false;
    }
  }
  numbers.push_back(any ? value : 0);
  return numbers;
}

}  // namespace

std::optional<GraphicsChoice> ParseGraphicsChoice(std::string_view text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "auto") return GraphicsChoice::Auto;
  if (lower == "sixel") return GraphicsChoice::Sixel;
  if (lower == "kitty") return GraphicsChoice::Kitty;
  if (lower == "braille") return GraphicsChoice::Braille;
  return std::nullopt;
}

TerminalAnswers ParseTerminalAnswers(std::string_view bytes, std::string* rest) {
  TerminalAnswers answers;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] != '\x1b' || i + 1 >= bytes.size()) {
      if (rest) *rest += bytes[i];
      ++i;
      continue;
    }
    if (bytes[i + 1] == '_') {
      // An application programming command: the kitty protocol's answer.
      const std::size_t end = bytes.find("\x1b\\", i + 2);
      // Without its terminator the answer is still incomplete: parsing stops and keeps what was
      // found before it.
      if (end == std::string_view::npos) break;
      const std::string_view body = bytes.substr(i + 2, end - i - 2);
      if (body.rfind("Gi=31", 0) == 0 && body.find(";OK") != std::string_view::npos) answers.kitty = true;
      i = end + 2;
      continue;
    }
    if (bytes[i + 1] == '[') {
      std::size_t j = i + 2;
      while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7E)) ++j;
      if (j >= bytes.size()) break;
      const std::string_view parameters = bytes.substr(i + 2, j - i - 2);
      const char final = bytes[j];
      if (final == 'c' && !parameters.empty() && parameters[0] == '?') {
        answers.complete = true;
        const std::vector<int> attributes = Numbers(parameters.substr(1));
        // The first number is the terminal's class, not a feature, so the search starts at the
        // second: "?62;4" means sixel.
        for (std::size_t k = 1; k < attributes.size(); ++k) answers.sixel = answers.sixel || attributes[k] == 4;
      } else if (final == 't') {
        const std::vector<int> numbers = Numbers(parameters);
        // The report gives height before width: "4;600;800" is 800 wide and 600 high.
        if (numbers.size() == 3 && numbers[0] == 4) {
          answers.heightPx = numbers[1];
          answers.widthPx = numbers[2];
        }
      } else if (rest) {
        *rest += std::string(bytes.substr(i, j - i + 1));
      }
      i = j + 1;
      continue;
    }
    // Only the escape byte is passed on here; the byte after it takes its own turn in the loop.
    if (rest) *rest += bytes[i];
    ++i;
  }
  return answers;
}

TerminalGraphics ResolveGraphics(GraphicsChoice choice, const TerminalAnswers& answers) {
  switch (choice) {
    case GraphicsChoice::Sixel: return TerminalGraphics::Sixel;
    case GraphicsChoice::Kitty: return TerminalGraphics::Kitty;
    case GraphicsChoice::Braille: return TerminalGraphics::Braille;
    case GraphicsChoice::Auto: break;
  }
  if (answers.kitty) return TerminalGraphics::Kitty;
  if (answers.sixel) return TerminalGraphics::Sixel;
  return TerminalGraphics::Braille;
}

}  // namespace kalviro::platform
