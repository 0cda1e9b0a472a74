#pragma once
// The maps' labels (places, seas, stations, roster names, grid numbers) as
// terminal text over braille: each word of the map font at the cell its
// middle falls in, cut where it would run over a label placed before it or
// past the area's edge. Their pixels are never dots (see braille_cells.h).

#include <span>
#include <string>
#include <vector>

#include "platform/frontends/terminal/braille_cells.h"
#include "platform/frontends/terminal/terminal_frame.h"
#include "platform/screen.h"

namespace kalviro::platform {

struct MapLabel {
  std::string text;
  int x_px = 0;  // the left edge of its first glyph
  int y_px = 0;
  int width_px = 0;
  std::uint8_t colour = 0;
  bool operator==(const MapLabel&) const = default;
};

// The words the shown glyphs make, in the order they were drawn: glyphs in
// a row, of one colour, at most one blank apart. Glyphs whose pixels are
// covered (kinds as Screen::Kinds gives them) are left out.
std::vector<MapLabel> MapLabelsOf(std::span<const MapGlyph> glyphs, std::span<const std::uint8_t> kinds, int width_px,
                                  int height_px);

// Puts the labels that lie in the layout's region into the frame's top-left
// layout.columns x layout.rows cells (the braille of that region, whose
// cells' kinds BrailleCells::CellKinds gives). A label that would hide the
// coastline, a track or a mark may move a row down or up where it hides
// less, and is left out where it would hide more than a third of its cells.
// A cell of the frame that no longer shows its braille cell holds text
// already, and no label goes there.
void PutMapLabels(std::span<const MapLabel> labels, const BrailleLayout& layout, std::span<const std::uint8_t> cellKinds,
                  std::span<const TerminalCell> braille, TerminalFrame& frame);

}  // namespace kalviro::platform
