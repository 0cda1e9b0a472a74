#include "display/large_text.h"

#include <array>

#include "platform/screen.h"

namespace kalviro::display {

namespace {

struct LargeGlyph {
  char character;
  std::array<const char*, 3> rows;  // UTF-8, box-drawing characters of code page 437
};

constexpr std::array<LargeGlyph, 14> kGlyphs{{
    {'0', {"┌─┐", "│ │", "└─┘"}},
    {'1', {" ┐ ", " │ ", " ┴ "}},
    {'2', {"┌─┐", "┌─┘", "└─┘"}},
    {'3', {"┌─┐", " ─┤", "└─┘"}},
    {'4', {"┌ ┌", "└─┤", "  ┴"}},
    {'5', {"┌─┐", "└─┐", "└─┘"}},
    {'6', {"┌  ", "├─┐", "└─┘"}},
    {'7', {"┌─┐", "  │", "  ┘"}},
    {'8', {"┌─┐", "├─┤", "└─┘"}},
    {'9', {"┌─┐", "└─┤", "  ┘"}},
    {':', {" ", "°", "°"}},
    {'/', {" ", "|", " "}},
    {'-', {"   ", " ──", "   "}},
    {' ', {"   ", "   ", "   "}},
}};

const LargeGlyph& GlyphFor(char character) {
  for (const LargeGlyph& glyph : kGlyphs)
    if (glyph.character == character) return glyph;
  return kGlyphs.back();  // the blank
}

}  // namespace

int LargeCharWidth(char character) { return character == ':' || character == '/' ? 1 : 3; }

int DrawLargeChar(platform::Screen& screen, int row, int column, char character) {
  const LargeGlyph& glyph = GlyphFor(character);
  const int rows = screen.Mode().rows;
  for (int r = 0; r < 3; ++r) {
    // A clock placed too low loses its lower rows rather than scrolling the screen.
    if (row + r < 1 || row + r > rows) continue;
    screen.Locate(row + r, column);
    screen.Print(platform::Utf8ToCp437(glyph.rows[static_cast<std::size_t>(r)]));
  }
  return column + LargeCharWidth(glyph.character);
}

void DrawLargeText(platform::Screen& screen, core::LargeTextWriter& writer, int row, int column, std::string_view text) {
  if (row < 0) {
    core::ResetLargeText(writer);
    return;
  }
  if (writer.shown.empty()) writer.shown.assign(text.size(), '?');
  // Once a glyph of another width has been drawn, everything after it has moved
  // and is drawn again.
  bool shifted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char before = i < writer.shown.size() ? writer.shown[i] : '?';
    if (shifted || before != text[i]) {
      shifted = shifted || LargeCharWidth(before) != LargeCharWidth(text[i]);
      column = DrawLargeChar(screen, row, column, text[i]);
    } else {
      column += LargeCharWidth(text[i]);
    }
  }
  writer.shown.assign(text);
}

}  // namespace kalviro::display
