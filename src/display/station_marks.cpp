#include <cstddef>

#include "common/display_state.h"
#include "display/site_marks.h"
#include "maps/globe_projection.h"
#include "maps/map_font.h"
#include "maps/map_window.h"
#include "maps/visibility_circles.h"
#include "core/program.h"

namespace kalviro::display {

namespace {
constexpr int kStationDotRadius_px = 2;
constexpr int kStationCodeDrop_px = 6;
// Beyond this radius (a high orbit) the circles would cover the whole map.
constexpr double kRectangularStationCircleLimit_deg = 45.0;

bool OnTrackingView(const core::Program& program) {
  return program.settings.mapMode == common::MapMode::kTracking || program.settings.mapMode == common::MapMode::kGlobeOnStation;
}

// The station the tracking view is centred on, or -1 on other views.
int CentreStation(const core::Program& program) {
  return OnTrackingView(program) ? program.display.nearestStation : -1;
}

int Role(const core::Program& program, common::ColourRole role) { return program.colours.Of(role); }

void DrawStationsRectangular(core::Program& program, double r_deg) {
  const common::ColourRoles& colours = program.colours;
  const int nearest = CentreStation(program);
  const common::StationTable& table = program.stations;
  for (int i = 0; i < table.count; ++i) {
    const common::TrackingStation& st = table.stations[static_cast<std::size_t>(i)];
    const common::ColourRole colourRole = i == nearest ? common::RoleFromNumber(colours.isocontourColour) : common::RoleFromNumber(colours.trackingStationColour);
    if (r_deg <= kRectangularStationCircleLimit_deg) maps::DrawCircleRectangular(program, st.latitude, st.longitude, r_deg, colourRole);
  }
  maps::LeaveMapWindow(program);
  platform::Screen& screen = program.screen();
  const bool codes = program.settings.mapMode != common::MapMode::kWorld;
  for (int i = 0; i < table.count; ++i) {
    const common::TrackingStation& st = table.stations[static_cast<std::size_t>(i)];
    const platform::PixelPoint p = maps::MapToPixel(program, st.latitude, st.longitude);
    DrawFilledDot(screen, p.x_px, p.y_px, kStationDotRadius_px, Role(program, common::ColourRole::kLightRed), Role(program, common::ColourRole::kLightRed));
    if (codes && i != nearest)
      maps::DrawMapText(program, st.code, p.x_px, p.y_px + kStationCodeDrop_px, Role(program, common::RoleFromNumber(colours.trackingStationColour)));
  }
  maps::SelectMapWindow(program);
}

void DrawStationsGlobe(core::Program& program, double r_deg) {
  const maps::GlobeConstants k = maps::GlobeConstantsFor(program);
  const maps::GlobeView view = maps::GlobeViewFor(program);
  const int offset_px = GlobeLabelOffset(program);
  const int nearest = CentreStation(program);
  const int stationColour = Role(program, common::RoleFromNumber(program.colours.trackingStationColour));
  const common::StationTable& table = program.stations;
  for (int i = 0; i < table.count; ++i) {
    const common::TrackingStation& st = table.stations[static_cast<std::size_t>(i)];
    const maps::GlobeXY g = maps::GlobePoint(view, st.latitude, st.longitude);
    if (maps::GlobeVisible(g.depth)) {
      maps::SelectGlobePixels(program, k);
      const platform::PixelPoint p = maps::GlobeToPixel(k, g.gx, g.gy);
      DrawFilledDot(program.screen(), p.x_px, p.y_px, kStationDotRadius_px, Role(program, common::ColourRole::kLightRed), stationColour);
      if (i != nearest) maps::DrawMapText(program, st.code, p.x_px, p.y_px + offset_px, stationColour);
    }
    maps::DrawCircleGlobe(program, st.latitude, st.longitude, r_deg, common::ColourRole::kLightRed);
  }
}

}  // namespace

double SiteCircleRadius(core::Program& program) { return maps::SpacecraftCircleRadius(program); }

void DrawFilledDot(platform::Screen& screen, int x_px, int y_px, int radius_px, int fill, int border) {
  const platform::DrawingAs mark(screen, platform::PixelKind::kMark);
  screen.Circle(x_px, y_px, radius_px, border);
  screen.Paint(x_px, y_px, fill, border);
}

int GlobeLabelOffset(core::Program& program) { return maps::GlobeConstantsFor(program).labelOffset_px; }

void DrawStations(core::Program& program) {
  if (!common::IsOn(program.settings.features.trackingStations) && !OnTrackingView(program)) return;
  const double r_deg = SiteCircleRadius(program);
  const platform::DrawingAs circles(program.screen(), platform::PixelKind::kCircle);
  if (common::IsGlobe(program.settings.mapMode)) {
    DrawStationsGlobe(program, r_deg);
  } else {
    DrawStationsRectangular(program, r_deg);
  }
}

}  // namespace kalviro::display
