#pragma once
// The small bitmap font of every label drawn on the maps: 39 glyphs of 8 x 5
// pixels (digits, ".", "-", ",", letters A-Z), drawn in whole-screen pixels.

#include <string_view>

namespace kalviro::maps {

struct MapContext;

inline constexpr int kGlyphPoint = 10;
inline constexpr int kGlyphMinus = 11;
inline constexpr int kGlyphComma = 12;
inline constexpr int kGlyphLetterA = 13;
inline constexpr int kGlyphCount = 39;
// Each character of a map text takes a cell this wide.
inline constexpr int kMapTextCell_px = 10;

// The glyph of a character, or -1 for one the font does not have.
int GlyphOf(char character);

// Sets pixel (px + column, py + row) in the colour for every set bit of the
// glyph; "," sits two rows lower; glyphs outside 0..38 draw nothing. The colour
// is a hardware colour (the caller has looked the role up). Pixels outside the
// map area (0, 0)-(639, H + 1) (on the globe (0, 0)-(479, B + 1)) are left
// out, whatever viewport is set.
void DrawGlyph(const MapContext& map, int glyph, int x_px, int y_px, int colour);

// A text centred on x_px: it starts at x_px - 5 x length + 1 and takes 10 pixels
// a character; letters are upper-cased, characters without a glyph leave their
// cell empty.
void DrawMapText(const MapContext& map, std::string_view text, int centreX_px, int y_px, int colour);

}  // namespace kalviro::maps
