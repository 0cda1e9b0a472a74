#include "platform/frontends/terminal/map_labels.h"

#include <algorithm>

namespace kalviro::platform {

namespace {

// The map font's glyphs stand 10 pixels apart; a blank leaves 20.
constexpr int kGlyphStep_px = 10;
constexpr int kWordGap_px = 2 * kGlyphStep_px;

}  // namespace

std::vector<MapLabel> MapLabelsOf(std::span<const MapGlyph> glyphs, std::span<const std::uint8_t> kinds, int width_px,
                                  int height_px) {
  std::vector<MapLabel> labels;
  // The last label of each row of glyphs, to go on with.
  for (const MapGlyph& glyph : glyphs) {
    if (!MapGlyphShows(kinds, width_px, height_px, glyph)) continue;
    MapLabel* open = nullptr;
    for (auto it = labels.rbegin(); it != labels.rend() && it - labels.rbegin() < 8; ++it) {
      const int end_px = it->x_px + it->width_px;
      if (it->y_px == glyph.y_px && it->colour == glyph.colour && glyph.x_px > it->x_px &&
          glyph.x_px - (end_px - kMapGlyphWidth_px) <= kWordGap_px) {
        open = &*it;
        break;
      }
    }
    if (!open) {
      labels.push_back({std::string(1, glyph.character), glyph.x_px, glyph.y_px, kMapGlyphWidth_px, glyph.colour});
      continue;
    }
    const int last_px = open->x_px + open->width_px - kMapGlyphWidth_px;
    if (glyph.x_px - last_px > kGlyphStep_px + kGlyphStep_px / 2) open->text += ' ';
    open->text += glyph.character;
    open->width_px = glyph.x_px + kMapGlyphWidth_px - open->x_px;
  }
  return labels;
}

void PutMapLabels(std::span<const MapLabel> labels, const BrailleLayout& layout, std::span<const std::uint8_t> cellKinds,
                  std::span<const TerminalCell> braille, TerminalFrame& frame) {
  if (layout.columns <= 0 || layout.rows <= 0 || layout.regionWidth_px <= 0 || layout.regionHeight_px <= 0) return;
  const int columns = std::min(layout.columns, frame.columns), rows = std::min(layout.rows, frame.rows);
  const auto index = [&](int row, int column) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(layout.columns) + static_cast<std::size_t>(column);
  };
  std::vector<std::uint8_t> taken(static_cast<std::size_t>(layout.columns) * static_cast<std::size_t>(layout.rows), 0);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::size_t at = index(row, column);
      if (at < braille.size() && !(braille[at] == frame.At(row + 1, column + 1))) taken[at] = 1;
    }
  }
  const auto takenAt = [&](int row, int column) { return column >= 0 && column < columns && taken[index(row, column)]; };
  // Cells whose dots a label would hide: the coastline, tracks, circles, marks.
  const auto busy = [&](int row, int column) {
    const std::size_t at = index(row, column);
    return at < cellKinds.size() && cellKinds[at] >= static_cast<std::uint8_t>(PixelKind::kTrack);
  };
  for (const MapLabel& label : labels) {
    const long long middleX = label.x_px + label.width_px / 2, middleY = label.y_px + kMapGlyphHeight_px / 2;
    if (middleX < 0 || middleY < 0 || middleX >= layout.regionWidth_px || middleY >= layout.regionHeight_px) continue;
    const int length = static_cast<int>(label.text.size());
    const int middle = static_cast<int>(middleX * layout.columns / layout.regionWidth_px);
    const int first = std::max(0, middle - (length - 1) / 2);
    // How much of the label a row has room for: up to another label (a blank
    // stays between two, so that they do not read as one) or the edge.
    const auto room = [&](int row) {
      if (row < 0 || row >= rows || takenAt(row, first - 1)) return 0;
      int n = 0;
      while (n < length && first + n < columns && !takenAt(row, first + n) && !takenAt(row, first + n + 1)) ++n;
      return n;
    };
    const auto hidden = [&](int row, int n) {
      int count = 0;
      for (int i = 0; i < n; ++i) count += busy(row, first + i);
      return count;
    };
    // Its own row, else the row under or over it where it hides less of
    // what the dots show (the label is about the place, not on it); a grid
    // number stays on its line.
    const int own = static_cast<int>(middleY * layout.rows / layout.regionHeight_px);
    const bool number = label.text.find_first_not_of("0123456789.-") == std::string::npos;
    int row = own, best = -1;
    for (const int candidate : {own, number ? own : own + 1, number ? own : own - 1}) {
      const int n = room(candidate);
      if (n == 0) continue;
      const int score = (length - n) * 4 + hidden(candidate, n) * 4 + (candidate != own);
      if (best < 0 || score < best) {
        best = score;
        row = candidate;
      }
    }
    if (best < 0) continue;
    const int n = room(row);
    // Where the map is too crowded for it, the label is left out rather
    // than hide much of what it names.
    if (hidden(row, n) * 3 > n) continue;
    for (int i = 0; i < n; ++i) {
      taken[index(row, first + i)] = 1;
      TerminalCell& cell = frame.At(row + 1, first + i + 1);
      cell = {static_cast<char32_t>(static_cast<unsigned char>(label.text[static_cast<std::size_t>(i)])), label.colour,
              cell.background};
    }
  }
}

}  // namespace kalviro::platform
