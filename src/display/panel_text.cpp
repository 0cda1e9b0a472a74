/*
 * Converts panel text to code page 437, cuts it at column 80 and prints it, either after setting a
 * colour role or in the colour already in force.
 */
#include "display/panel_text.h"

#include <algorithm>
#include <string>

#include "platform/screen.h"
#include "core/console.h"
#include "core/program.h"

namespace kalviro::display {

namespace {
constexpr int kLastColumn = 80;
}

PanelPen PenOf(core::Program& program) { return {program.screen(), program.colours}; }

void PanelTextInCurrentColour(platform::Screen& screen, int row, int column, std::string_view utf8) {
  if (row < 1 || row > screen.Mode().rows || column < 1 || column > kLastColumn) return;
  std::string text = platform::Utf8ToCp437(utf8);
  // Column 80 itself is usable: column 75 leaves room for 6 characters. The cut follows the
  // conversion because a byte is then one character; cutting UTF-8 could split a sign.
  const std::size_t room = static_cast<std::size_t>(kLastColumn - column + 1);
  if (text.size() > room) text.resize(room);
  screen.Locate(row, column);
  screen.Print(text);
}

void PanelText(const PanelPen& pen, int row, int column, common::ColourRole role, std::string_view utf8) {
  core::UseRole(pen.colours, pen.screen, role);
  PanelTextInCurrentColour(pen.screen, row, column, utf8);
}

}  // namespace kalviro::display

namespace kalviro::display {
// The width counts bytes, which equal columns only for ASCII text.
std::string FitText(std::string_view text, std::size_t width) {
  std::string fitted(text.substr(0, std::min(text.size(), width)));
  fitted.resize(width, ' ');
  return fitted;
}
}  // namespace kalviro::display
