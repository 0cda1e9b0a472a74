#pragma once
// The three-row box-drawing characters of the panel clocks, and the writers
// that redraw only the characters that changed since their last text, so a
// clock ticking once a second rewrites one or two glyphs.

#include <string>
#include <string_view>

#include "core/panel_memory.h"

namespace kalviro::platform {
class Screen;
}

namespace kalviro::display {

// Columns a character's glyph takes: 1 for ":" and "/", 3 for the rest.
int LargeCharWidth(char character);
// Draws the glyph's three rows from (row, column) in the current text colour and
// returns the column after it. A character without a glyph draws as a blank.
int DrawLargeChar(platform::Screen& screen, int row, int column, char character);
// A row below 0 empties the writer's memory and draws nothing. Otherwise every
// character that differs from the one remembered at its position is drawn (all
// of them after a reset), and the text is remembered.
void DrawLargeText(platform::Screen& screen, core::LargeTextWriter& writer, int row, int column, std::string_view text);

}  // namespace kalviro::display
