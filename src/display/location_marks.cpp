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

int Role(const shell::Program& program, ColourRole role) { return program.colours.Of(role); }

bool LabelsFit(const shell::Program& program) {
  return IsColourAdapter(program.geometry.adapterClass);
}

bool HasSecondLocation(const shell::Program& program) { return !program.settings.secondLocation.name.empty(); }

Site SiteOf(const shell::ObserverLocation& l) { return {l.name, l.latitude, l.longitude}; }

Site CentreSite(const shell::Program& program) {
  const DisplayState& d = program.display;
  return {d.centreSiteName, d.centreSiteLatitude, d.centreSiteLongitude};
}

double RelativeAltitudeNow(const shell::Program& program) { return maps::RelativeAltitude(program.satellite.orbitState.radiusKm); }

// The two digits of a ring's elevation, above its southernmost point.
void DrawRingLabel(shell::Program& program, platform::PixelPoint south, int elevation_deg) {
  const int colour = Role(program, ColourRole::kWhite);
  maps::DrawGlyph(program, elevation_deg / 10, south.x_px - 6, south.y_px - 6, colour);
  maps::DrawGlyph(program, elevation_deg % 10, south.x_px + 2, south.y_px - 6, colour);
}

// ----- rectangular maps -------------------------------------------------

void DrawRectangularRings(shell::Program& program, const Site& site) {
  const double a = RelativeAltitudeNow(program);
  const double phi = program.satellite.observer.geocentricLatitudeDeg;
  const ColourRole colourRole = RoleFromNumber(program.colours.isocontourColour);
  const bool labels = LabelsFit(program);
  const int limit = maps::RectangularRingLabelLimit(program.settings.zoomHalfHeight,
                                                    program.geometry.adapterClass == Adapter::kVga);
  for (int e = kRingTop_deg; e >= kRingBottom_deg; e -= kRingStep_deg) {
    const double radius = maps::RingRadius(a, phi, e);
    maps::DrawCircleRectangular(program, site.latitude_deg, site.longitude_deg, radius, colourRole);
    if (!labels || e > limit) continue;
    DrawRingLabel(program, maps::MapToPixel(program, site.latitude_deg - radius, site.longitude_deg), e);
  }
}

void DrawRectangularMarker(shell::Program& program, const Site& site, ColourRole colourRole) {
  const maps::MapWindow& w = program.maps.window;
  const double radius = (w.xmax - w.xmin) * kMarkerRadiusPerWidth;
  double x = maps::kArcminPerDegree * site.longitude_deg;
  if (program.display.pacificCentred && site.longitude_deg < 0.0) x += maps::kFullCircleArcmin;
  program.screen().Circle(x, maps::kArcminPerDegree * site.latitude_deg, radius, Role(program, colourRole));
}

void DrawRectangularName(shell::Program& program, const Site& site, ColourRole colourRole) {
  const maps::MapMode mode = program.settings.mapMode;
  const platform::PixelPoint p = maps::MapToPixel(program, site.latitude_deg, site.longitude_deg);
  const int row = mode < maps::MapMode::kLocation ? p.y_px + 6 : p.y_px - 10;
  maps::DrawMapText(program, site.name, p.x_px, row, Role(program, colourRole));
}

void DrawLocationsRectangular(shell::Program& program, double r_deg) {
  const shell::Settings& s = program.settings;
  const DisplayState& d = program.display;
  const maps::MapMode mode = s.mapMode;
  const bool siteView = mode == maps::MapMode::kLocation || mode == maps::MapMode::kTracking;
  const Site main = siteView ? CentreSite(program) : SiteOf(s.homeLocation);
  ColourRole colourRole = ColourRole::kLightMagenta;
  if (siteView) {
    colourRole = RoleFromNumber(program.colours.isocontourColour);
    DrawRectangularRings(program, main);
  }
  maps::DrawCircleRectangular(program, main.latitude_deg, main.longitude_deg, r_deg, colourRole);
  if (mode <= maps::MapMode::kLocation) DrawRectangularMarker(program, main, colourRole);
  const bool labels = LabelsFit(program);
  if (labels && siteView) {
    const platform::PixelPoint south = maps::MapToPixel(program, main.latitude_deg - r_deg, main.longitude_deg);
    maps::DrawGlyph(program, 0, south.x_px - 2, south.y_px - 6, Role(program, ColourRole::kWhite));
  }
  if (labels && IsOn(s.features.mapFeatures)) DrawRectangularName(program, main, ColourRole::kWhite);
  if (!HasSecondLocation(program) || mode == maps::MapMode::kTracking) return;
  const bool secondIsMain = mode == maps::MapMode::kLocation && d.secondLocationSelected;
  const Site other = SiteOf(secondIsMain ? s.homeLocation : s.secondLocation);
  maps::DrawCircleRectangular(program, other.latitude_deg, other.longitude_deg, r_deg, ColourRole::kMagenta);
  if (mode <= maps::MapMode::kLocation) DrawRectangularMarker(program, other, ColourRole::kLightMagenta);
  if (labels) DrawRectangularName(program, other, ColourRole::kLightGrey);
}

// ----- the globe ------------------------------------------------------------

struct GlobeFrame {
  maps::GlobeConstants k;
  maps::GlobeView view;
  int offset_px = 0;
};

// The marker and, when asked and there is room, the name of a site on the
// globe; false when the site is behind it.
bool DrawGlobeSite(shell::Program& program, const GlobeFrame& g, const Site& site, bool filled, bool named,
                   int nameOffset_px) {
  const maps::GlobeXY at = maps::GlobePoint(g.view, site.latitude_deg, site.longitude_deg);
  if (!maps::GlobeVisible(at.depth)) return false;
  maps::SelectGlobePixels(program, g.k);
  const platform::PixelPoint p = maps::GlobeToPixel(g.k, at.gx, at.gy);
  platform::Screen& screen = program.screen();
  if (filled) {
    DrawFilledDot(screen, p.x_px, p.y_px, kGlobeMarkerRadius_px, Role(program, ColourRole::kLightRed),
                  Role(program, ColourRole::kLightMagenta));
  } else {
    screen.Circle(p.x_px, p.y_px, kGlobeMarkerRadius_px, Role(program, ColourRole::kLightMagenta));
  }
  if (named && p.x_px > 1 && p.x_px < maps::kGlobeRight_px)
    maps::DrawMapText(program, site.name, p.x_px, p.y_px + nameOffset_px, Role(program, ColourRole::kWhite));
  return true;
}

void DrawGlobeRings(shell::Program& program, const GlobeFrame& g, const Site& site) {
  const double a = RelativeAltitudeNow(program);
  const maps::GlobeRingPlan plan = maps::GlobeRingPlanFor(program.settings.globeRadius, program.maps.ringRelativeAltitude,
                                                          a, program.geometry.adapterClass == Adapter::kVga);
  program.maps.ringRelativeAltitude = a;
  const double phi = program.satellite.observer.geocentricLatitudeDeg;
  const bool labels = LabelsFit(program);
  for (int e = plan.start; e >= plan.end; e += plan.step) {
    const double radius = maps::RingRadius(a, phi, e);
    maps::DrawCircleGlobe(program, site.latitude_deg, site.longitude_deg, radius, RoleFromNumber(program.colours.isocontourColour));
    if (!labels || e > plan.labelLimit) continue;
    const maps::GlobeXY south = maps::GlobePoint(g.view, site.latitude_deg - radius, site.longitude_deg);
    if (!maps::GlobeVisible(south.depth)) continue;
    DrawRingLabel(program, maps::GlobeToPixel(g.k, south.gx, south.gy), e);
  }
}

void DrawLocationsGlobe(shell::Program& program, double r_deg) {
  const shell::Settings& s = program.settings;
  const ColourRoles& colours = program.colours;
  const DisplayState& d = program.display;
  const maps::MapMode mode = s.mapMode;
  const GlobeFrame g{maps::GlobeConstantsFor(program), maps::GlobeViewFor(program), GlobeLabelOffset(program)};
  const bool secondSelected = d.secondLocationSelected && HasSecondLocation(program);
  Site main = SiteOf(s.homeLocation);
  ColourRole colourRole = ColourRole::kLightMagenta;
  if (mode == maps::MapMode::kGlobeOnStation) {
    main = CentreSite(program);
    colourRole = RoleFromNumber(colours.trackingStationColour);
  } else if (mode == maps::MapMode::kGlobeOnLocation) {
    colourRole = secondSelected ? RoleFromNumber(colours.localStationColour) : RoleFromNumber(colours.isocontourColour);
  }
  const int offset_px = mode == maps::MapMode::kGlobeOnSatellite ? g.offset_px : -g.offset_px;
  DrawGlobeSite(program, g, main, mode != maps::MapMode::kGlobeOnSatellite, true, offset_px);
  maps::DrawCircleGlobe(program, main.latitude_deg, main.longitude_deg, r_deg, colourRole);
  if (HasSecondLocation(program) && mode != maps::MapMode::kGlobeOnStation) {
    const Site second = SiteOf(s.secondLocation);
    const bool labelled = IsOn(s.features.mapFeatures);
    DrawGlobeSite(program, g, second, mode != maps::MapMode::kGlobeOnSatellite, labelled, offset_px);
    const ColourRole secondRole = mode == maps::MapMode::kGlobeOnLocation && secondSelected ? RoleFromNumber(colours.isocontourColour) : RoleFromNumber(colours.localStationColour);
    maps::DrawCircleGlobe(program, second.latitude_deg, second.longitude_deg, r_deg, secondRole);
  }
  if (mode == maps::MapMode::kGlobeOnLocation || mode == maps::MapMode::kGlobeOnStation) DrawGlobeRings(program, g, CentreSite(program));
}

}  // namespace

void DrawLocations(shell::Program& program) {
  const maps::MapMode mode = program.settings.mapMode;
  const bool view = mode == maps::MapMode::kLocation || mode == maps::MapMode::kTracking || mode == maps::MapMode::kGlobeOnLocation || mode == maps::MapMode::kGlobeOnStation;
  if (!view && !IsOn(program.settings.features.localCircles)) return;
  const double r_deg = SiteCircleRadius(program);
  const platform::DrawingAs circles(program.screen(), platform::PixelKind::kCircle);
  if (maps::IsGlobe(mode)) {
    DrawLocationsGlobe(program, r_deg);
  } else {
    DrawLocationsRectangular(program, r_deg);
  }
}

}  // namespace kalviro::display
