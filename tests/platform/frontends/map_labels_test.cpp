// The maps' labels as terminal text: the words the glyphs make, placed at
// their cell, cut at another label or the edge, moved or left out rather
// than hide the coastline.
#include "platform/frontends/terminal/map_labels.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalviro::platform {
namespace {

constexpr std::uint8_t kLabel = static_cast<std::uint8_t>(PixelKind::kLabel);

// Glyphs of a text as the map font draws it (10 pixels apart, blanks not
// drawn) with their pixels marked as a label's.
void Draw(std::vector<MapGlyph>& glyphs, std::vector<std::uint8_t>& kinds, int width_px, const std::string& text,
          int x_px, int y_px, std::uint8_t colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    const int x = x_px + 10 * static_cast<int>(i);
    glyphs.push_back({x, y_px, text[i], colour});
    kinds[static_cast<std::size_t>(y_px + 2) * static_cast<std::size_t>(width_px) + static_cast<std::size_t>(x + 3)] = kLabel;
  }
}

TEST(MapLabels, GlyphsMakeWordsOfOneRowAndColour) {
  constexpr int kWidth = 640, kHeight = 100;
  std::vector<std::uint8_t> kinds(kWidth * kHeight, 0);
  std::vector<MapGlyph> glyphs;
  Draw(glyphs, kinds, kWidth, "NEW YORK CITY", 100, 20, 14);
  Draw(glyphs, kinds, kWidth, "LIMA", 300, 20, 14);  // far along the same row
  Draw(glyphs, kinds, kWidth, "-30", 2, 60, 7);
  Draw(glyphs, kinds, kWidth, "SEA", 500, 60, 9);
  Draw(glyphs, kinds, kWidth, "X", 600, 60, 9);
  // A glyph whose pixels something else covered since is not shown.
  kinds[static_cast<std::size_t>(62) * kWidth + 603] = static_cast<std::uint8_t>(PixelKind::kCoast);
  const std::vector<MapLabel> labels = MapLabelsOf(glyphs, kinds, kWidth, kHeight);
  std::vector<std::string> texts;
  for (const MapLabel& label : labels) texts.push_back(label.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"NEW YORK CITY", "LIMA", "-30", "SEA"}));
  EXPECT_EQ(labels[0].x_px, 100);
  EXPECT_EQ(labels[0].width_px, 128);
}

TEST(MapLabels, PlacedAtTheirCellCutAtAnotherLabelOrTheEdge) {
  // 640 x 160 pixels on 80 x 10 cells: 8 x 16 pixels a cell.
  const BrailleLayout layout{640, 160, 80, 10};
  TerminalFrame frame;
  frame.columns = 80;
  frame.rows = 10;
  frame.cells.assign(800, TerminalCell{char32_t{0x2801}, 3, 0});
  const std::vector<std::uint8_t> nothing(800, 0);
  const std::vector<MapLabel> labels = {
      {"MOSCOW", 100, 20, 58, 14},   // middle at pixel 129: column 17 (from 1), row 2
      {"ROME", 120, 20, 38, 14},     // over Moscow's: its row has no room
      {"JAKARTA", 600, 50, 68, 14},  // from column 77, past the right edge
      {"TEXT", 300, 70, 38, 9},      // over the text in row 5: it moves to the row under it
  };
  // A text of the screen's, placed before, in row 5.
  frame.At(5, 40) = {U'S', 15, 0};
  const std::vector<TerminalCell> braille(800, TerminalCell{char32_t{0x2801}, 3, 0});
  PutMapLabels(std::vector<MapLabel>(labels.begin(), labels.end()), layout, nothing, braille, frame);
  auto text = [&](int row, int column, int length) {
    std::u32string out;
    for (int c = column; c < column + length; ++c) out += frame.At(row, c).glyph;
    return out;
  };
  EXPECT_EQ(text(2, 15, 6), U"MOSCOW");
  EXPECT_EQ(frame.At(2, 15).foreground, 14);
  // Rome moved to the row under Moscow's, where there is room.
  EXPECT_EQ(text(3, 17, 4), U"ROME");
  EXPECT_EQ(text(4, 77, 4), U"JAKA");
  EXPECT_EQ(frame.At(4, 76).glyph, char32_t{0x2801}) << "the braille around a label stays";
  EXPECT_EQ(text(6, 39, 4), U"TEXT");
  EXPECT_EQ(text(5, 39, 2), U"\u2801S");
}

TEST(MapLabels, ALabelMovesOffTheCoastlineOrIsLeftOut) {
  const BrailleLayout layout{640, 160, 80, 10};
  auto frameOf = [] {
    TerminalFrame frame;
    frame.columns = 80;
    frame.rows = 10;
    frame.cells.assign(800, TerminalCell{U' ', 7, 0});
    return frame;
  };
  std::vector<std::uint8_t> cellKinds(800, 0);
  auto coast = [&](int row, int column) {
    cellKinds[static_cast<std::size_t>((row - 1) * 80 + column - 1)] = static_cast<std::uint8_t>(PixelKind::kCoast);
  };
  // The coastline runs through the label's own row: it moves to the row under it.
  for (int column = 10; column <= 20; ++column) coast(2, column);
  TerminalFrame frame = frameOf();
  PutMapLabels(std::vector<MapLabel>{{"LAGOS", 100, 20, 48, 14}}, layout, cellKinds, std::vector<TerminalCell>(frame.cells), frame);
  EXPECT_EQ(frame.At(3, 14).glyph, U'L');
  EXPECT_EQ(frame.At(2, 14).glyph, U' ');
  // A grid number stays on its line, or is left out.
  frame = frameOf();
  PutMapLabels(std::vector<MapLabel>{{"-30", 100, 20, 28, 7}}, layout, cellKinds, std::vector<TerminalCell>(frame.cells),
               frame);
  for (int column = 10; column <= 20; ++column) EXPECT_EQ(frame.At(3, column).glyph, U' ') << column;
  // Coastline over and under it too: hiding all of it, the label is left out.
  for (int column = 10; column <= 20; ++column) {
    coast(1, column);
    coast(3, column);
  }
  frame = frameOf();
  PutMapLabels(std::vector<MapLabel>{{"LAGOS", 100, 20, 48, 14}}, layout, cellKinds, std::vector<TerminalCell>(frame.cells), frame);
  for (int row = 1; row <= 3; ++row) {
    for (int column = 10; column <= 20; ++column) EXPECT_EQ(frame.At(row, column).glyph, U' ') << row << "," << column;
  }
}

}  // namespace
}  // namespace kalviro::platform
