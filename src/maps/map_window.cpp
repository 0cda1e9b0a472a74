/*
 * Works out which part of the world a rectangular map shows and turns positions into screen
 * pixels. SelectMapWindow stores the window in the shared map state and sets up the screen for it;
 * the MapToPixel overload taking a MapContext projects through that stored window, so it must be
 * selected again after a change of mode, centre or zoom. LeaveMapWindow resets the screen but
 * keeps the stored window, so marks can still be projected afterwards.
 */
#include "maps/map_window.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/display_state.h"
#include "maps/map_database_files.h"
#include "maps/map_context.h"

namespace kalviro::maps {

namespace {

// Quadrant windows, mapMode 1..12: three rows (north -5..85, middle -45..45,
// south -85..5 degrees) in four columns of 180 degrees.
constexpr std::array<MapWindow, 12> kQuadrantWindows{{
    {10800, 21600, -300, 5100},  {10800, 21600, -2700, 2700}, {10800, 21600, -5100, 300},
    {-5400, 5400, -300, 5100},   {-5400, 5400, -2700, 2700},  {-5400, 5400, -5100, 300},
    {0, 10800, -300, 5100},      {0, 10800, -2700, 2700},     {0, 10800, -5100, 300},
    {5400, 16200, -300, 5100},   {5400, 16200, -2700, 2700},  {5400, 16200, -5100, 300},
}};

constexpr MapWindow kAtlanticWorld{-10800, 10800, -5100, 5100};
constexpr MapWindow kPacificWorld{0, 21600, -5100, 5100};

// Beyond this a projected position cannot be on any screen; it keeps the
// rounding of far-off or broken values defined.
constexpr double kFarOff_px = 1.0e6;

int ToPixelCoordinate(double value) {
  // NaN would pass through the clamp, and converting it to an integer is undefined, so non-finite
  // values become a far-off pixel first.
  if (!std::isfinite(value)) return static_cast<int>(-kFarOff_px);
  return static_cast<int>(Nearest(std::clamp(value, -kFarOff_px, kFarOff_px)));
}

}  // namespace

// Rounds halves to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The value must
// fit a long long, which is why ToPixelCoordinate clamps before calling.
long long Nearest(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;
  long long n = static_cast<long long>(below);
  if (fraction > 0.5 || (fraction == 0.5 && (n % 2 != 0))) ++n;
  return n;
}

int MapBottomRow(const common::ScreenGeometry& geometry) { return 2 * geometry.mapHalfHeight - 2; }

MapWindow MapWindowFor(common::MapMode mapMode, bool pacificCentred, int centreX, int centreY, int halfHeight) {
  if (IsQuadrant(mapMode)) return kQuadrantWindows[static_cast<std::size_t>(QuadrantNumber(mapMode) - 1)];
  if (!IsCentredMap(mapMode)) return pacificCentred ? kPacificWorld : kAtlanticWorld;
  // Twice as wide as high on each side of the centre, so a half-height of 900 spans 3600 by 1800
  // arc-minutes.
  MapWindow w{centreX - 2 * halfHeight, centreX + 2 * halfHeight, centreY - halfHeight, centreY + halfHeight};
  // Near a pole the window keeps its height and touches the pole; x never wraps.
  if (w.ymin < -kLatitudeLimitArcmin) {
    w.ymin = -kLatitudeLimitArcmin;
    w.ymax = 2 * halfHeight - kLatitudeLimitArcmin;
  } else if (w.ymax > kLatitudeLimitArcmin) {
    // Shifted rather than cut: centre latitude 5000 with half-height 900 would reach 5900, so the
    // window becomes 3600..5400.
    w.ymin = kLatitudeLimitArcmin - 2 * halfHeight;
    w.ymax = kLatitudeLimitArcmin;
  }
  return w;
}

MapWindow CurrentMapWindow(const MapContext& map) {
  const common::MapMode mode = map.settings.mapMode;
  const common::DisplayState& d = map.display;
  MapWindow w = MapWindowFor(mode, d.pacificCentred, d.centreX, d.centreY, map.settings.zoomHalfHeight);
  // A window without width or height cannot be mapped (a damaged zoom setting);
  // the world map is drawn instead of nothing.
  if (w.xmax <= w.xmin || w.ymax <= w.ymin) w = d.pacificCentred ? kPacificWorld : kAtlanticWorld;
  return w;
}

void SelectMapWindow(const MapContext& map) {
  // A reference into the settings, so an unknown mode is corrected to the world map there too, not
  // just for this call.
  common::MapMode& mode = map.settings.mapMode;
  if (common::IsGlobe(mode)) return;
  if (!common::IsQuadrant(mode) && !common::IsCentredMap(mode)) mode = common::MapMode::kWorld;
  const MapWindow w = CurrentMapWindow(map);
  map.maps.window = w;
  platform::Screen& screen = map.screen();
  screen.ResetWindow();
  screen.SetViewport(kMapLeft_px, 1, kMapRight_px, MapBottomRow(map.geometry), false, std::nullopt,
                     map.colours.Of(common::ColourRole::kLightBlue));
  screen.SetWindow(w.xmin, w.ymin, w.xmax, w.ymax, false);
}

void LeaveMapWindow(const MapContext& map) {
  if (IsGlobe(map.settings.mapMode)) return;
  platform::Screen& screen = map.screen();
  screen.ResetWindow();
  screen.SetViewport(0, 0, kScreenRight_px, MapBottomRow(map.geometry) + 1, true);
}

platform::PixelPoint MapToPixel(const MapWindow& window, bool pacificCentred, int mapBottomRow,
                                double latitude_deg, double longitude_deg) {
  // Pacific windows count longitude eastwards past 180, so -90 becomes 270 degrees, or 16200
  // arc-minutes.
  const double lon = pacificCentred && longitude_deg < 0.0 ? longitude_deg + 360.0 : longitude_deg;
  const double width = window.xmax - window.xmin;
  const double height = window.ymax - window.ymin;
  const double h = mapBottomRow;
  const double px = 1.0 + kMapWidthSpan_px * (kArcminPerDegree * lon - window.xmin) / width;
  // Rows grow downwards while latitude grows northwards, hence the subtraction. The northern edge
  // lands on row 1; with a bottom row of 348, the equator of a world map lands on row 175.
  // Positions outside the window give pixels outside the map, which callers must expect.
  const double py = h - h * (kArcminPerDegree * latitude_deg - window.ymin) / height + 1.0;
  return {ToPixelCoordinate(px), ToPixelCoordinate(py)};
}

platform::PixelPoint MapToPixel(const MapContext& map, double latitude_deg, double longitude_deg) {
  return MapToPixel(map.maps.window, map.display.pacificCentred, MapBottomRow(map.geometry),
                    latitude_deg, longitude_deg);
}

}  // namespace kalviro::maps
