#include "maps/choose_map.h"

#include <cmath>

#include "common/display_state.h"
#include "maps/map_window.h"
#include "maps/map_context.h"

namespace kalviro::maps {

namespace {

constexpr int kEdgeMargin_px = 20;
constexpr int kRightEdge_px = 620;

// Into -180..180, so a longitude given as 0..360 finds the same quadrant.
double SignedLongitude(double longitude_deg) {
  if (!std::isfinite(longitude_deg)) return longitude_deg;
  double lon = std::fmod(longitude_deg, 360.0);
  if (lon > 180.0) lon -= 360.0;
  if (lon < -180.0) lon += 360.0;
  return lon;
}

int QuadrantFor(double lat, double lon) {
  const int row = lat > 30.0 ? 0 : lat >= -30.0 ? 1 : 2;
  int base = 4;
  if (lon >= -135.0 && lon <= -45.0)
    base = 1;
  else if (lon >= 45.0 && lon <= 135.0)
    base = 7;
  else if ((lon > 135.0 && lon <= 180.0) || (lon >= -180.0 && lon < -135.0))
    base = 10;
  return base + row;
}

}  // namespace

int ChooseMap(const MapContext& map, double latitude_deg, double longitude_deg) {
  const common::MapMode mode = map.settings.mapMode;
  const double lon = SignedLongitude(longitude_deg);
  if (mode == common::MapMode::kWorld) {
    const bool farSide = map.display.pacificCentred ? std::abs(lon) <= 90.0 : std::abs(lon) > 90.0;
    return farSide ? 1 : 0;
  }
  if (mode >= common::MapMode::kZoom) {
    // The window of the map about to be drawn: the rule runs before the drawing
    // selects it, and the last drawing's window lies behind the new centre.
    const platform::PixelPoint p = MapToPixel(CurrentMapWindow(map), map.display.pacificCentred,
                                              MapBottomRow(map.geometry), latitude_deg, longitude_deg);
    const int h = MapBottomRow(map.geometry);
    const bool nearEdge = p.x_px < kEdgeMargin_px || p.x_px > kRightEdge_px || p.y_px < kEdgeMargin_px ||
                          p.y_px > h - kEdgeMargin_px;
    return nearEdge ? 1 : 0;
  }
  return QuadrantFor(latitude_deg, lon);
}

}  // namespace kalviro::maps
