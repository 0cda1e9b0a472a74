/*
 * Draws the marks in the top-right corner of a rectangular map, in one of two ways chosen by the
 * adapter. Colour adapters get map-font glyphs at fixed pixels, while the others get one short
 * string printed at a text position. Both take the mode, zoom and automatic-map settings afresh at
 * each call and keep nothing between calls.
 */
#include "maps/map_header.h"

#include <string>

#include "common/display_state.h"
#include "common/number_text.h"
#include "maps/map_font.h"
#include "maps/map_window.h"
#include "maps/map_context.h"

namespace kalviro::maps {

namespace {
// The last digit of the width starts here; digits sit in 10-pixel cells.
constexpr int kLastDigit_px = 610;
constexpr int kNumberRow_px = 3;
// Glyphs are 5 rows high, so the number fills rows 3 to 7 and the word starts two rows below it.
constexpr int kZoomWordRow_px = 10;
constexpr int kZoomWord_px[] = {595, 605, 615, 625};
constexpr int kLetter_px = 625;
constexpr int kQuadrantWidthDegrees = 180;
constexpr int kTextRow = 1;
constexpr int kTextColumn = 75;

void DrawRightAlignedNumber(const MapContext& map, int value, int colour) {
  const std::string digits = std::to_string(value);
  // Works back from the last digit's cell: "180" starts at 590 and ends with its 0 at 610, leaving
  // the letter at 625 clear.
  int x_px = kLastDigit_px - kMapTextCell_px * (static_cast<int>(digits.size()) - 1);
  for (char c : digits) {
    DrawGlyph(map, GlyphOf(c), x_px, kNumberRow_px, colour);
    x_px += kMapTextCell_px;
  }
}

}  // namespace

bool MapFontLabels(const MapContext& map) {
  return IsColourAdapter(map.geometry.adapterClass);
}

// A centred window is four half-heights wide, and 4 x h / 60 arc-minutes per degree is h / 15; a
// half-height of 1350 gives 90 degrees.
int ZoomWidthDegrees(int zoomHalfHeight) { return static_cast<int>(Nearest(zoomHalfHeight / 15.0)); }

void DrawMapHeader(const MapContext& map) {
  const common::MapMode mode = map.settings.mapMode;
  const bool autoMaps = IsOn(map.settings.autoMaps);
  const bool tracking = mode == common::MapMode::kTracking;
  if (MapFontLabels(map)) {
    if (common::IsCentredMap(mode)) {
      DrawRightAlignedNumber(map, ZoomWidthDegrees(map.settings.zoomHalfHeight), Colour(map, common::ColourRole::kLightGreen));
      const char* word = "ZOOM";
      for (int i = 0; i < 4; ++i)
        DrawGlyph(map, GlyphOf(word[i]), kZoomWord_px[i], kZoomWordRow_px, Colour(map, common::ColourRole::kLightMagenta));
    } else if (common::IsQuadrant(mode)) {
      DrawRightAlignedNumber(map, kQuadrantWidthDegrees, Colour(map, common::ColourRole::kLightGreen));
    }
    // Tracking takes precedence over automatic maps, so T is shown whatever autoMaps says.
    const char letter = tracking ? 'T' : 'A';
    // Without automatic maps the letter is drawn in black, which erases it.
    const common::ColourRole role = tracking || autoMaps ? common::ColourRole::kLightGreen : common::ColourRole::kBlack;
    DrawGlyph(map, GlyphOf(letter), kLetter_px, kNumberRow_px, Colour(map, role));
    return;
  }
  map.screen().Locate(kTextRow, kTextColumn);
  std::string text;
  if (common::IsCentredMap(mode))
    text = common::FormatPicture("###°", ZoomWidthDegrees(map.settings.zoomHalfHeight));
  else if (common::IsQuadrant(mode))
    text = "180°";
  // A space stands in for the letter when neither applies, overwriting one left by an earlier
  // drawing.
  text += tracking ? "T" : autoMaps ? "A" : " ";
  PrintRole(map, common::ColourRole::kLightGreen, text);
}

}  // namespace kalviro::maps
