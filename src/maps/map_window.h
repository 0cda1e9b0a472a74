#pragma once
// The rectangular map windows and the equirectangular projection every
// rectangular overlay shares. Map units are whole arc-minutes (x longitude, y
// latitude, north up); on a Pacific-centred map every negative longitude is
// taken as longitude + 21600, so x runs 0..21600 with 180 degrees in the middle.

#include "common/map_mode.h"
#include "common/screen_geometry.h"
#include "maps/map_state.h"
#include "platform/screen.h"

namespace kalviro::maps {

struct MapContext;

inline constexpr int kArcminPerDegree = 60;
inline constexpr int kFullCircleArcmin = 21600;
// The map viewport spans pixel columns 1..638; the frame lies just outside.
inline constexpr int kMapLeft_px = 1;
inline constexpr int kMapRight_px = 638;
inline constexpr int kMapWidthSpan_px = 638;
inline constexpr int kScreenRight_px = 639;
// Role of the map frame (light blue).

// Rounds to the nearest integer, halves to the even neighbour (the rounding of
// every map computation).
long long Nearest(double value);

// H: the last pixel row of the map viewport, 2 x map half-height - 2 (278 on
// EGA and Hercules, 398 on VGA, 158 on CGA).
int MapBottomRow(const common::ScreenGeometry& geometry);

// The quadrant maps are 1..12, the zoom, location and tracking maps 100..300.

// The window of a rectangular map mode. centreX/centreY are the map centre in
// map units (only for 100..300), halfHeight the zoom half-height in arc-minutes.
MapWindow MapWindowFor(common::MapMode mapMode, bool pacificCentred, int centreX, int centreY, int halfHeight);

// The window of the current map mode, centre and zoom, as the next drawing
// will select it (before that drawing has happened).
MapWindow CurrentMapWindow(const MapContext& map);

// Sets program.maps.window for the current map mode (an unknown rectangular code
// becomes the world map), the viewport (1, 1)-(638, H) with its light-blue
// frame and the window over it, x to the right and y up. Orthographic modes:
// nothing.
void SelectMapWindow(const MapContext& map);
// Back to whole-screen pixel coordinates (0, 0)-(639, H + 1) without a frame.
// Orthographic modes: nothing.
void LeaveMapWindow(const MapContext& map);

// Whole-screen pixel position of a point on a rectangular map. A value that is
// not a number gives a position far outside the screen.
platform::PixelPoint MapToPixel(const MapWindow& window, bool pacificCentred, int mapBottomRow,
                                double latitude_deg, double longitude_deg);
platform::PixelPoint MapToPixel(const MapContext& map, double latitude_deg, double longitude_deg);

}  // namespace kalviro::maps
