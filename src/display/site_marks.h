#pragma once
// The ground-fixed marks of a full redraw: tracking stations with their
// circles, the home and second locations with their circles and, on the
// location and tracking views, the rings of equal elevation around the site
// the map is centred on. Rectangular maps expect SelectMapWindow to be in
// force and leave it in force; the globe draws in whole-screen pixels.

namespace kalviro::common {
struct DisplayState;
struct ScreenGeometry;
struct StationTable;
}

namespace kalviro::maps {
struct MapContext;
}

namespace kalviro::platform {
class Screen;
}

namespace kalviro::display {

// When trackingStations is on or the view is a tracking view (300, 700).
void DrawStations(const maps::MapContext& map, const common::StationTable& stations);
// When the view is 200, 300, 600 or 700, or localCircles is on.
void DrawLocations(const maps::MapContext& map);

// Shared by the marks.
// The circle radius of every site circle: the satellite's circle of
// visibility for the current centre site (degrees).
double SiteCircleRadius(const maps::MapContext& map);
// A circle of radius_px in border filled with fill, in the screen's current
// (pixel) coordinates.
void DrawFilledDot(platform::Screen& screen, int x_px, int y_px, int radius_px, int fill, int border);
// The globe's label offset k: 9 on VGA outside the motion map, 6 on CGA, else 10.
int GlobeLabelOffset(const common::ScreenGeometry& geometry, const common::DisplayState& display);

}  // namespace kalviro::display
