/*
 * Draws the tracking stations on the map as dots with codes and visibility circles. DrawStations
 * decides whether they appear, takes one circle radius for them all and hands over to the globe or
 * the rectangular routine. On views centred on a station, that station goes without its code, and
 * on rectangular maps its circle gets a colour of its own.
 */
#include <cstddef>

#include "common/display_state.h"
#include "display/site_marks.h"
#include "maps/globe_projection.h"
#include "maps/map_context.h"
#include "maps/map_font.h"
#include "maps/map_window.h"
#include "maps/visibility_circles.h"

namespace kalviro::display {

namespace {
constexpr int kStationDotRadius_px = 2;
constexpr int kStationCodeDrop_px = 6;
// Beyond this radius (a high orbit) the circles would cover the whole map.
constexpr double kRectangularStationCircleLimit_deg = 45.0;

bool OnTrackingView(const common::Settings& settings) {
  return settings.mapMode == common::MapMode::kTracking || settings.mapMode == common::MapMode::kGlobeOnStation;
}

// The station the tracking view is centred on, or -1 on other views.
int CentreStation(const common::Settings& settings, const common::DisplayState& display) {
  // No index equals -1, so on other views the loops treat every station alike.
  return OnTrackingView(settings) ? display.nearestStation : -1;
}

// Works in two passes: circles first, inside the map window, then dots and codes after leaving it,
// so that no later circle crosses a finished dot or code. The caller must have the map window
// selected.
void DrawStationsRectangular(const maps::MapContext& map, const common::StationTable& table, double r_deg) {
  const common::ColourRoles& colours = map.colours;
  const int nearest = CentreStation(map.settings, map.display);
  for (int i = 0; i < table.count; ++i) {
    const common::TrackingStation& st = table.stations[static_cast<std::size_t>(i)];
    const common::ColourRole colourRole = i == nearest ? common::RoleFromNumber(colours.isocontourColour) : common::RoleFromNumber(colours.trackingStationColour);
    // The limit itself still counts: at 45 degrees circles are drawn, at 46 only dots and codes
    // remain.
    if (r_deg <= kRectangularStationCircleLimit_deg) maps::DrawCircleRectangular(map, st.latitude, st.longitude, r_deg, colourRole);
  }
  maps::LeaveMapWindow(map);
  platform::Screen& screen = map.screen();
  // The world map shows the dots without codes.
  const bool codes = map.settings.mapMode != common::MapMode::kWorld;
  for (int i = 0; i < table.count; ++i) {
    const common::TrackingStation& st = table.stations[static_cast<std::size_t>(i)];
    const platform::PixelPoint p = maps::MapToPixel(map, st.latitude, st.longitude);
    DrawFilledDot(screen, p.x_px, p.y_px, kStationDotRadius_px, map.colours.Of(common::ColourRole::kLightRed), map.colours.Of(common::ColourRole::kLightRed));
    if (codes && i != nearest)
      maps::DrawMapText(map, st.code, p.x_px, p.y_px + kStationCodeDrop_px, map.colours.Of(common::RoleFromNumber(colours.trackingStationColour)));
  }
  // Puts back the window the caller had selected, for the drawing that follows.
  maps::SelectMapWindow(map);
}

void DrawStationsGlobe(const maps::MapContext& map, const common::StationTable& table, double r_deg) {
  const maps::GlobeConstants k = maps::GlobeConstantsFor(map);
  const maps::GlobeView view = maps::GlobeViewFor(map);
  const int offset_px = GlobeLabelOffset(map.geometry, map.display);
  const int nearest = CentreStation(map.settings, map.display);
  const int stationColour = map.colours.Of(common::RoleFromNumber(map.colours.trackingStationColour));
  for (int i = 0; i < table.count; ++i) {
    const common::TrackingStation& st = table.stations[static_cast<std::size_t>(i)];
    const maps::GlobeXY g = maps::GlobePoint(view, st.latitude, st.longitude);
    // Only the dot and code depend on the station facing the viewer. The circle below is drawn
    // regardless, as it can reach the visible side from a station beyond the edge.
    if (maps::GlobeVisible(g.depth)) {
      // Selected anew for each visible station, so the dot does not depend on what the previous
      // circle drawing left selected.
      maps::SelectGlobePixels(map, k);
      const platform::PixelPoint p = maps::GlobeToPixel(k, g.gx, g.gy);
      DrawFilledDot(map.screen(), p.x_px, p.y_px, kStationDotRadius_px, map.colours.Of(common::ColourRole::kLightRed), stationColour);
      if (i != nearest) maps::DrawMapText(map, st.code, p.x_px, p.y_px + offset_px, stationColour);
    }
    maps::DrawCircleGlobe(map, st.latitude, st.longitude, r_deg, common::ColourRole::kLightRed);
  }
}

}  // namespace

// Distance over the ground is the same both ways, so the spacecraft circle's radius serves the
// sites too: with 20 degrees, a satellite 15 degrees from a station lies inside that station's
// circle.
double SiteCircleRadius(const maps::MapContext& map) { return maps::SpacecraftCircleRadius(map); }

// The outline has to come first: the fill spreads from the centre until it meets the border
// colour.
void DrawFilledDot(platform::Screen& screen, int x_px, int y_px, int radius_px, int fill, int border) {
  const platform::DrawingAs mark(screen, platform::PixelKind::kMark);
  screen.Circle(x_px, y_px, radius_px, border);
  screen.Paint(x_px, y_px, fill, border);
}

// The offset depends on the adapter class and the motion map, so it is looked up again for each
// drawing.
int GlobeLabelOffset(const common::ScreenGeometry& geometry, const common::DisplayState& display) {
  return maps::GlobeConstantsFor(geometry.adapterClass, display.motionMap).labelOffset_px;
}

void DrawStations(const maps::MapContext& map, const common::StationTable& stations) {
  // A view centred on a station shows the stations even with the feature switched off.
  if (!common::IsOn(map.settings.features.trackingStations) && !OnTrackingView(map.settings)) return;
  const double r_deg = SiteCircleRadius(map);
  const platform::DrawingAs circles(map.screen(), platform::PixelKind::kCircle);
  if (common::IsGlobe(map.settings.mapMode)) {
    DrawStationsGlobe(map, stations, r_deg);
  } else {
    DrawStationsRectangular(map, stations, r_deg);
  }
}

}  // namespace kalviro::display
