#include <cstddef>
#include <string>

#include "common/display_state.h"
#include "display/site_marks.h"
#include "maps/elevation_rings.h"
#include "maps/globe_projection.h"
#include "maps/map_font.h"
#include "maps/map_window.h"
#include "maps/visibility_circles.h"
#include "core/program.h"

namespace kalviro::display {

namespace {
constexpr int kGlobeMarkerRadius_px = 3;
// The site marker of the rectangular maps: about two pixels.
constexpr double kMarkerRadiusPerWidth = 0.003125;
constexpr int kRingTop_deg = 70;
constexpr int kRingBottom_deg = 10;
constexpr int kRingStep_deg = 10;

struct Site {
  std::string name;
  double latitude_deg = 0.0;
  double longitude_deg = 0.0;
};

int Role(const core::Program& program, common::ColourRole role) { return program.colours.Of(role); }

bool LabelsFit(const core::Program& program) {
  return IsColourAdapter(program.geometry.adapterClass);
}

bool HasSecondLocation(const core::Program& program) { return !program.settings.secondLocation.name.empty(); }

Site SiteOf(const common::ObserverLocation& l) { return {l.name, l.latitude, l.longitude}; }

Site CentreSite(const core::Program& program) {
  const common::DisplayState& d = program.display;
  return {d.centreSiteName, d.centreSiteLatitude, d.centreSiteLongitude};
}

double RelativeAltitudeNow(const core::Program& program) { return maps::RelativeAltitude(program.satellite.orbitState.radiusKm); }

// The two digits of a ring's elevation, above its southernmost point.
void DrawRingLabel(core::Program& program, platform::PixelPoint south, int elevation_deg) {
  const int colour = Role(program, common::ColourRole::kWhite);
  maps::DrawGlyph(program, elevation_deg / 10, south.x_px - 6, south.y_px - 6, colour);
  maps::DrawGlyph(program, elevation_deg % 10, south.x_px + 2, south.y_px - 6, colour);
}

// ----- rectangular maps -------------------------------------------------

void DrawRectangularRings(core::Program& program, const Site& site) {
  const double a = RelativeAltitudeNow(program);
  const double phi = program.satellite.observer.geocentricLatitudeDeg;
  const common::ColourRole colourRole = common::RoleFromNumber(program.colours.isocontourColour);
  const bool labels = LabelsFit(program);
  const int limit = maps::RectangularRingLabelLimit(program.settings.zoomHalfHeight,
                                                    program.geometry.adapterClass == common::Adapter::kVga);
  for (int e = kRingTop_deg; e >= kRingBottom_deg; e -= kRingStep_deg) {
    const double radius = maps::RingRadius(a, phi, e);
    maps::DrawCircleRectangular(program, site.latitude_deg, site.longitude_deg, radius, colourRole);
    if (!labels || e > limit) continue;
    DrawRingLabel(program, maps::MapToPixel(program, site.latitude_deg - radius, site.longitude_deg), e);
  }
}

void DrawRectangularMarker(core::Program& program, const Site& site, common::ColourRole colourRole) {
  const maps::MapWindow& w = program.maps.window;
  const double radius = (w.xmax - w.xmin) * kMarkerRadiusPerWidth;
  double x = maps::kArcminPerDegree * site.longitude_deg;
  if (program.display.pacificCentred && site.longitude_deg < 0.0) x += maps::kFullCircleArcmin;
  program.screen().Circle(x, maps::kArcminPerDegree * site.latitude_deg, radius, Role(program, colourRole));
}

void DrawRectangularName(core::Program& program, const Site& site, common::ColourRole colourRole) {
  const common::MapMode mode = program.settings.mapMode;
  const platform::PixelPoint p = maps::MapToPixel(program, site.latitude_deg, site.longitude_deg);
  const int row = mode < common::MapMode::kLocation ? p.y_px + 6 : p.y_px - 10;
  maps::DrawMapText(program, site.name, p.x_px, row, Role(program, colourRole));
}

void DrawLocationsRectangular(core::Program& program, double r_deg) {
  const common::Settings& s = program.settings;
  const common::DisplayState& d = program.display;
  const common::MapMode mode = s.mapMode;
  const bool siteView = mode == common::MapMode::kLocation || mode == common::MapMode::kTracking;
  const Site main = siteView ? CentreSite(program) : SiteOf(s.homeLocation);
  common::ColourRole colourRole = common::ColourRole::kLightMagenta;
  if (siteView) {
    colourRole = common::RoleFromNumber(program.colours.isocontourColour);
    DrawRectangularRings(program, main);
  }
  maps::DrawCircleRectangular(program, main.latitude_deg, main.longitude_deg, r_deg, colourRole);
  if (mode <= common::MapMode::kLocation) DrawRectangularMarker(program, main, colourRole);
  const bool labels = LabelsFit(program);
  if (labels && siteView) {
    const platform::PixelPoint south = maps::MapToPixel(program, main.latitude_deg - r_deg, main.longitude_deg);
    maps::DrawGlyph(program, 0, south.x_px - 2, south.y_px - 6, Role(program, common::ColourRole::kWhite));
  }
  if (labels && IsOn(s.features.mapFeatures)) DrawRectangularName(program, main, common::ColourRole::kWhite);
  if (!HasSecondLocation(program) || mode == common::MapMode::kTracking) return;
  const bool secondIsMain = mode == common::MapMode::kLocation && d.secondLocationSelected;
  const Site other = SiteOf(secondIsMain ? s.homeLocation : s.secondLocation);
  maps::DrawCircleRectangular(program, other.latitude_deg, other.longitude_deg, r_deg, common::ColourRole::kMagenta);
  if (mode <= common::MapMode::kLocation) DrawRectangularMarker(program, other, common::ColourRole::kLightMagenta);
  if (labels) DrawRectangularName(program, other, common::ColourRole::kLightGrey);
}

// ----- the globe ------------------------------------------------------------

struct GlobeFrame {
  maps::GlobeConstants k;
  maps::GlobeView view;
  int offset_px = 0;
};

// The marker and, when asked and there is room, the name of a site on the
// globe; false when the site is behind it.
bool DrawGlobeSite(core::Program& program, const GlobeFrame& g, const Site& site, bool filled, bool named,
                   int nameOffset_px) {
  const maps::GlobeXY at = maps::GlobePoint(g.view, site.latitude_deg, site.longitude_deg);
  if (!maps::GlobeVisible(at.depth)) return false;
  maps::SelectGlobePixels(program, g.k);
  const platform::PixelPoint p = maps::GlobeToPixel(g.k, at.gx, at.gy);
  platform::Screen& screen = program.screen();
  if (filled) {
    DrawFilledDot(screen, p.x_px, p.y_px, kGlobeMarkerRadius_px, Role(program, common::ColourRole::kLightRed),
                  Role(program, common::ColourRole::kLightMagenta));
  } else {
    screen.Circle(p.x_px, p.y_px, kGlobeMarkerRadius_px, Role(program, common::ColourRole::kLightMagenta));
  }
  if (named && p.x_px > 1 && p.x_px < maps::kGlobeRight_px)
    maps::DrawMapText(program, site.name, p.x_px, p.y_px + nameOffset_px, Role(program, common::ColourRole::kWhite));
  return true;
}

void DrawGlobeRings(core::Program& program, const GlobeFrame& g, const Site& site) {
  const double a = RelativeAltitudeNow(program);
  const maps::GlobeRingPlan plan = maps::GlobeRingPlanFor(program.settings.globeRadius, program.maps.ringRelativeAltitude,
                                                          a, program.geometry.adapterClass == common::Adapter::kVga);
  program.maps.ringRelativeAltitude = a;
  const double phi = program.satellite.observer.geocentricLatitudeDeg;
  const bool labels = LabelsFit(program);
  for (int e = plan.start; e >= plan.end; e += plan.step) {
    const double radius = maps::RingRadius(a, phi, e);
    maps::DrawCircleGlobe(program, site.latitude_deg, site.longitude_deg, radius, common::RoleFromNumber(program.colours.isocontourColour));
    if (!labels || e > plan.labelLimit) continue;
    const maps::GlobeXY south = maps::GlobePoint(g.view, site.latitude_deg - radius, site.longitude_deg);
    if (!maps::GlobeVisible(south.depth)) continue;
    DrawRingLabel(program, maps::GlobeToPixel(g.k, south.gx, south.gy), e);
  }
}

void DrawLocationsGlobe(core::Program& program, double r_deg) {
  const common::Settings& s = program.settings;
  const common::ColourRoles& colours = program.colours;
  const common::DisplayState& d = program.display;
  const common::MapMode mode = s.mapMode;
  const GlobeFrame g{maps::GlobeConstantsFor(program), maps::GlobeViewFor(program), GlobeLabelOffset(program)};
  const bool secondSelected = d.secondLocationSelected && HasSecondLocation(program);
  Site main = SiteOf(s.homeLocation);
  common::ColourRole colourRole = common::ColourRole::kLightMagenta;
  if (mode == common::MapMode::kGlobeOnStation) {
    main = CentreSite(program);
    colourRole = common::RoleFromNumber(colours.trackingStationColour);
  } else if (mode == common::MapMode::kGlobeOnLocation) {
    colourRole = secondSelected ? common::RoleFromNumber(colours.localStationColour) : common::RoleFromNumber(colours.isocontourColour);
  }
  const int offset_px = mode == common::MapMode::kGlobeOnSatellite ? g.offset_px : -g.offset_px;
  DrawGlobeSite(program, g, main, mode != common::MapMode::kGlobeOnSatellite, true, offset_px);
  maps::DrawCircleGlobe(program, main.latitude_deg, main.longitude_deg, r_deg, colourRole);
  if (HasSecondLocation(program) && mode != common::MapMode::kGlobeOnStation) {
    const Site second = SiteOf(s.secondLocation);
    const bool labelled = IsOn(s.features.mapFeatures);
    DrawGlobeSite(program, g, second, mode != common::MapMode::kGlobeOnSatellite, labelled, offset_px);
    const common::ColourRole secondRole = mode == common::MapMode::kGlobeOnLocation && secondSelected ? common::RoleFromNumber(colours.isocontourColour) : common::RoleFromNumber(colours.localStationColour);
    maps::DrawCircleGlobe(program, second.latitude_deg, second.longitude_deg, r_deg, secondRole);
  }
  if (mode == common::MapMode::kGlobeOnLocation || mode == common::MapMode::kGlobeOnStation) DrawGlobeRings(program, g, CentreSite(program));
}

}  // namespace

void DrawLocations(core::Program& program) {
  const common::MapMode mode = program.settings.mapMode;
  const bool view = mode == common::MapMode::kLocation || mode == common::MapMode::kTracking || mode == common::MapMode::kGlobeOnLocation || mode == common::MapMode::kGlobeOnStation;
  if (!view && !common::IsOn(program.settings.features.localCircles)) return;
  const double r_deg = SiteCircleRadius(program);
  const platform::DrawingAs circles(program.screen(), platform::PixelKind::kCircle);
  if (common::IsGlobe(mode)) {
    DrawLocationsGlobe(program, r_deg);
  } else {
    DrawLocationsRectangular(program, r_deg);
  }
}

}  // namespace kalviro::display
