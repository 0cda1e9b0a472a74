#include "maps/map_header.h"

#include <string>

#include "display/display_state.h"
#include "maps/map_font.h"
#include "maps/map_window.h"
#include "shell/console.h"
#include "shell/number_text.h"
#include "shell/program.h"

namespace kalviro::maps {

namespace {
// The last digit of the width starts here; digits sit in 10-pixel cells.
constexpr int kLastDigit_px = 610;
constexpr int kNumberRow_px = 3;
constexpr int kZoomWordRow_px = 10;
constexpr int kZoomWord_px[] = {595, 605, 615, 625};
constexpr int kLetter_px = 625;
constexpr int kQuadrantWidthDegrees = 180;
constexpr int kTextRow = 1;
constexpr int kTextColumn = 75;

int Colour(const shell::Program& program, ColourRole role) { return program.colours.Of(role); }

void DrawRightAlignedNumber(shell::Program& program, int value, int colour) {
  const std::string digits = std::to_string(value);
  int x_px = kLastDigit_px - kMapTextCell_px * (static_cast<int>(digits.size()) - 1);
  for (char c : digits) {
    DrawGlyph(program, GlyphOf(c), x_px, kNumberRow_px, colour);
    x_px += kMapTextCell_px;
  }
}

}  // namespace

bool MapFontLabels(const shell::Program& program) {
  return IsColourAdapter(program.geometry.adapterClass);
}

int ZoomWidthDegrees(int zoomHalfHeight) { return static_cast<int>(Nearest(zoomHalfHeight / 15.0)); }

void DrawMapHeader(shell::Program& program) {
  const MapMode mode = program.settings.mapMode;
  const bool autoMaps = IsOn(program.settings.autoMaps);
  const bool tracking = mode == MapMode::kTracking;
  if (MapFontLabels(program)) {
    if (IsCentredMap(mode)) {
      DrawRightAlignedNumber(program, ZoomWidthDegrees(program.settings.zoomHalfHeight), Colour(program, ColourRole::kLightGreen));
      const char* word = "ZOOM";
      for (int i = 0; i < 4; ++i)
        DrawGlyph(program, GlyphOf(word[i]), kZoomWord_px[i], kZoomWordRow_px, Colour(program, ColourRole::kLightMagenta));
    } else if (IsQuadrant(mode)) {
      DrawRightAlignedNumber(program, kQuadrantWidthDegrees, Colour(program, ColourRole::kLightGreen));
    }
    const char letter = tracking ? 'T' : 'A';
    // Without automatic maps the letter is drawn in black, which erases it.
    const ColourRole role = tracking || autoMaps ? ColourRole::kLightGreen : ColourRole::kBlack;
    DrawGlyph(program, GlyphOf(letter), kLetter_px, kNumberRow_px, Colour(program, role));
    return;
  }
  program.screen().Locate(kTextRow, kTextColumn);
  std::string text;
  if (IsCentredMap(mode))
    text = shell::FormatPicture("###°", ZoomWidthDegrees(program.settings.zoomHalfHeight));
  else if (IsQuadrant(mode))
    text = "180°";
  text += tracking ? "T" : autoMaps ? "A" : " ";
  shell::PrintRole(program, ColourRole::kLightGreen, text);
}

}  // namespace kalviro::maps
