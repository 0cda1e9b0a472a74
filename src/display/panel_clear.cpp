/*
 * Erases text areas by printing blanks over them, choosing the rows and columns by map kind and
 * screen height. Both functions end by resetting the big clock writers, whose digits may just have
 * been erased.
 */
#include <string>

#include "display/panel.h"
#include "display/panel_layout.h"
#include "core/panel_memory.h"
#include "display/panel_text.h"
#include "core/program.h"

namespace kalviro::display {

namespace {


void Blank(const PanelPen& pen, int row, int column, int width) {
  PanelText(pen, row, column, common::ColourRole::kLightGrey, std::string(static_cast<std::size_t>(width), ' '));
}

}  // namespace

void ClearPanelArea(core::Program& program) {
  const PanelPen pen = PenOf(program);
  if (common::IsGlobe(program.settings.mapMode)) {
    for (int row = ortho::kInclinationRow; row <= ortho::kDatabaseRow; ++row) Blank(pen, row, ortho::kColumn, ortho::kWidth);
  } else {
    for (int i = 0; i < 5; ++i) Blank(pen, program.geometry.firstPanelRow + i, 1, 80);
  }
  ResetBigClocks(program.panel);
}

void ClearBigClockArea(core::Program& program) {
  const PanelPen pen = PenOf(program);
  const int rows = program.screen().Mode().rows;
  if (common::IsGlobe(program.settings.mapMode)) {
    // When this test fails nothing is blanked on a globe screen, but the writers are still reset
    // below.
    if (program.geometry.adapterClass == common::Adapter::kVga && rows >= ortho::kClockRow + 2) {
      const bool smallGlobe = program.settings.globeRadius <= ortho::kSmallGlobeRadius;
      const int column = smallGlobe ? ortho::kClockMetLongColumn : ortho::kColumn;
      // The width 81 - column reaches exactly to column 80.
      for (int row = ortho::kClockRow; row <= rows; ++row) Blank(pen, row, column, 81 - column);
    }
  } else if (rows > kStandardTextRows) {
    // The last three rows, 41 to 43 on a 43-row screen.
    for (int row = rows - 2; row <= rows; ++row) Blank(pen, row, 1, 80);
  } else {
    // The left half of the panel's lower three rows.
    const int p = program.geometry.firstPanelRow;
    // Stops one column short of the right-hand labels, which stay on the screen.
    for (int row = p + 2; row <= p + 4; ++row) Blank(pen, row, 1, rect::kRightLabelColumn - 1);
  }
  ResetBigClocks(program.panel);
}

}  // namespace kalviro::display
