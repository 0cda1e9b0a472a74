#pragma once
// The dual-page motion map: frames drawn back to back, each on the page out of
// view and shown only when it is complete, so the satellite moves smoothly
// without the flicker of a redraw. It runs in the EGA's 640 x 350 mode on EGA
// and VGA adapters alike (only that mode has two pages).

namespace kalviro::common {
struct ScreenGeometry;
}

namespace kalviro::core {
struct Program;
}

namespace kalviro::platform {
class Screen;
}

namespace kalviro::display {

// Page selection: the page drawn on, and the page the screen shows.
void DrawOnPage(platform::Screen& screen, common::ScreenGeometry& geometry, int page);
void ShowPage(platform::Screen& screen, common::ScreenGeometry& geometry, int page);

// 43 text rows with the panel at row 36 with "/CLK", else 25 rows and row 21.
int MotionMapTextRows(const common::ScreenGeometry& geometry);
int MotionMapPanelRow(const common::ScreenGeometry& geometry);

// The "M" key: remembers the adapter's text rows and panel row, sets up the
// EGA screen for the map kind (zoom or world map for the rectangular views,
// the globe on the satellite for the orthographic ones), centres on the
// satellite and raises the ticks. The caller restarts the display.
void StartMotionMap(core::Program& program);

// Back to the normal display: text rows and panel row restored; rectangular
// views get the adapter's geometry, screen mode and rows on a cleared screen,
// orthographic views the normal globe screen. Nothing when it is not running.
void EndMotionMap(core::Program& program);

// A frame starts on the hidden page; when it is complete it is shown.
void BeginMotionFrame(platform::Screen& screen, common::ScreenGeometry& geometry);
void ShowMotionFrame(platform::Screen& screen, common::ScreenGeometry& geometry);

}  // namespace kalviro::display
