/*
 * Draws the observer sites over the current map: a circle of one common radius around each site, a
 * marker, a name and, in the views centred on a site, rings of equal elevation. DrawLocations
 * decides whether anything is drawn, works out the radius once and hands it to the rectangular or
 * the globe branch. Both branches turn the stored locations into Site values first, so the drawing
 * helpers need not know where a site came from. The globe branch also keeps the last relative
 * altitude in map.maps, where the next ring plan reads it.
 */
#include <cstddef>
#include <string>

#include "common/display_state.h"
#include "display/site_marks.h"
#include "maps/elevation_rings.h"
#include "maps/globe_projection.h"
#include "maps/map_context.h"
#include "maps/map_font.h"
#include "maps/map_window.h"
#include "maps/visibility_circles.h"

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

bool LabelsFit(const common::ScreenGeometry& geometry) { return IsColourAdapter(geometry.adapterClass); }

// An empty name is the only sign that no second location is set; its coordinates are not looked
// at.
bool HasSecondLocation(const common::Settings& settings) { return !settings.secondLocation.name.empty(); }

Site SiteOf(const common::ObserverLocation& l) { return {l.name, l.latitude, l.longitude}; }

Site CentreSite(const common::DisplayState& d) { return {d.centreSiteName, d.centreSiteLatitude, d.centreSiteLongitude}; }

double RelativeAltitudeNow(const orbit::OrbitState& orbitState) { return maps::RelativeAltitude(orbitState.radiusKm); }

// The two digits of a ring's elevation, above its southernmost point.
void DrawRingLabel(const maps::MapContext& map, platform::PixelPoint south, int elevation_deg) {
  const int colour = map.colours.Of(common::ColourRole::kWhite);
  // The two glyphs start 8 pixels apart on either side of the southern point: 70 puts a 7 at x - 6
  // and a 0 at x + 2. The split only works for elevations from 0 to 99.
  maps::DrawGlyph(map, elevation_deg / 10, south.x_px - 6, south.y_px - 6, colour);
  maps::DrawGlyph(map, elevation_deg % 10, south.x_px + 2, south.y_px - 6, colour);
}

// ----- rectangular maps -------------------------------------------------

void DrawRectangularRings(const maps::MapContext& map, const Site& site) {
  const double a = RelativeAltitudeNow(map.orbitState);
  const double phi = map.observer.geocentricLatitude_deg;
  const common::ColourRole colourRole = common::RoleFromNumber(map.colours.isocontourColour);
  const bool labels = LabelsFit(map.geometry);
  const int limit = maps::RectangularRingLabelLimit(map.settings.zoomHalfHeight,
                                                    map.geometry.adapterClass == common::Adapter::kVga);
  // Seven rings, from 70 down to 10 degrees, so from the smallest circle outwards. Every ring is
  // drawn, but those above the limit stay without digits: with a limit of 40, the rings at 70, 60
  // and 50 have no label.
  for (int e = kRingTop_deg; e >= kRingBottom_deg; e -= kRingStep_deg) {
    const double radius = maps::RingRadius(a, phi, e);
    maps::DrawCircleRectangular(map, site.latitude_deg, site.longitude_deg, radius, colourRole);
    if (!labels || e > limit) continue;
    DrawRingLabel(map, maps::MapToPixel(map, site.latitude_deg - radius, site.longitude_deg), e);
  }
}

void DrawRectangularMarker(const maps::MapContext& map, const Site& site, common::ColourRole colourRole) {
  const maps::MapWindow& w = map.maps.window;
  // The marker is sized in map units from the window's width, so it keeps its size on the screen
  // at any zoom: a window 21600 arcminutes wide gives a radius of 67.5.
  const double radius = (w.xmax - w.xmin) * kMarkerRadiusPerWidth;
  double x = maps::kArcminPerDegree * site.longitude_deg;
  // A Pacific-centred map runs on eastwards past 180 degrees, so western longitudes move up by a
  // full circle: -120 degrees is -7200 and becomes 14400 arcminutes. Without this the marker would
  // land a whole turn west of its place.
  if (map.display.pacificCentred && site.longitude_deg < 0.0) x += maps::kFullCircleArcmin;
  map.screen().Circle(x, maps::kArcminPerDegree * site.latitude_deg, radius, map.colours.Of(colourRole));
}

void DrawRectangularName(const maps::MapContext& map, const Site& site, common::ColourRole colourRole) {
  const common::MapMode mode = map.settings.mapMode;
  const platform::PixelPoint p = maps::MapToPixel(map, site.latitude_deg, site.longitude_deg);
  // Modes ordered before kLocation put the name below the point, the others above it. The
  // comparison rests on the order of the enum's values, as do the marker tests in
  // DrawLocationsRectangular.
  const int row = mode < common::MapMode::kLocation ? p.y_px + 6 : p.y_px - 10;
  maps::DrawMapText(map, site.name, p.x_px, row, map.colours.Of(colourRole));
}

void DrawLocationsRectangular(const maps::MapContext& map, double r_deg) {
  const common::Settings& s = map.settings;
  const common::DisplayState& d = map.display;
  const common::MapMode mode = s.mapMode;
  const bool siteView = mode == common::MapMode::kLocation || mode == common::MapMode::kTracking;
  // The site views follow the centre site held in the display state; the other rectangular maps
  // take the home location from the settings.
  const Site main = siteView ? CentreSite(map.display) : SiteOf(s.homeLocation);
  common::ColourRole colourRole = common::ColourRole::kLightMagenta;
  if (siteView) {
    colourRole = common::RoleFromNumber(map.colours.isocontourColour);
    DrawRectangularRings(map, main);
  }
  maps::DrawCircleRectangular(map, main.latitude_deg, main.longitude_deg, r_deg, colourRole);
  if (mode <= common::MapMode::kLocation) DrawRectangularMarker(map, main, colourRole);
  const bool labels = LabelsFit(map.geometry);
  if (labels && siteView) {
    const platform::PixelPoint south = maps::MapToPixel(map, main.latitude_deg - r_deg, main.longitude_deg);
    // The site's own circle carries a single 0 at its southern point, continuing the 70 to 10
    // labels of the rings inside it.
    maps::DrawGlyph(map, 0, south.x_px - 2, south.y_px - 6, map.colours.Of(common::ColourRole::kWhite));
  }
  if (labels && IsOn(s.features.mapFeatures)) DrawRectangularName(map, main, common::ColourRole::kWhite);
  if (!HasSecondLocation(map.settings) || mode == common::MapMode::kTracking) return;
  // When the location view is centred on the second location, home takes the role of the other
  // site; otherwise the same site would be drawn twice and home not at all.
  const bool secondIsMain = mode == common::MapMode::kLocation && d.secondLocationSelected;
  const Site other = SiteOf(secondIsMain ? s.homeLocation : s.secondLocation);
  maps::DrawCircleRectangular(map, other.latitude_deg, other.longitude_deg, r_deg, common::ColourRole::kMagenta);
  if (mode <= common::MapMode::kLocation) DrawRectangularMarker(map, other, common::ColourRole::kLightMagenta);
  if (labels) DrawRectangularName(map, other, common::ColourRole::kLightGrey);
}

// ----- the globe ------------------------------------------------------------

struct GlobeFrame {
  // Worked out once per call of DrawLocationsGlobe and passed along, so that markers, names and
  // ring labels share one projection.
  maps::GlobeConstants k;
  maps::GlobeView view;
  int offset_px = 0;
};

// The marker and, when asked and there is room, the name of a site on the
// globe; false when the site is behind it.
bool DrawGlobeSite(const maps::MapContext& map, const GlobeFrame& g, const Site& site, bool filled, bool named,
                   int nameOffset_px) {
  const maps::GlobeXY at = maps::GlobePoint(g.view, site.latitude_deg, site.longitude_deg);
  if (!maps::GlobeVisible(at.depth)) return false;
  // GlobeToPixel yields pixel positions, so the matching coordinates are selected before the
  // marker is drawn. This comes after the visibility test: a hidden site leaves the screen's
  // coordinates alone.
  maps::SelectGlobePixels(map, g.k);
  const platform::PixelPoint p = maps::GlobeToPixel(g.k, at.gx, at.gy);
  platform::Screen& screen = map.screen();
  if (filled) {
    DrawFilledDot(screen, p.x_px, p.y_px, kGlobeMarkerRadius_px, map.colours.Of(common::ColourRole::kLightRed),
                  map.colours.Of(common::ColourRole::kLightMagenta));
  } else {
    screen.Circle(p.x_px, p.y_px, kGlobeMarkerRadius_px, map.colours.Of(common::ColourRole::kLightMagenta));
  }
  // A point at the edge of the globe's area keeps its marker but loses its name.
  if (named && p.x_px > 1 && p.x_px < maps::kGlobeRight_px)
    maps::DrawMapText(map, site.name, p.x_px, p.y_px + nameOffset_px, map.colours.Of(common::ColourRole::kWhite));
  return true;
}

void DrawGlobeRings(const maps::MapContext& map, const GlobeFrame& g, const Site& site) {
  const double a = RelativeAltitudeNow(map.orbitState);
  const maps::GlobeRingPlan plan = maps::GlobeRingPlanFor(map.settings.globeRadius, map.maps.ringRelativeAltitude,
                                                          a, map.geometry.adapterClass == common::Adapter::kVga);
  // Stored only after the plan has been made, because the plan compares the altitude of the
  // previous drawing with the present one. Stored earlier, the two would always be equal.
  map.maps.ringRelativeAltitude = a;
  const double phi = map.observer.geocentricLatitude_deg;
  const bool labels = LabelsFit(map.geometry);
  // The plan's step is added, so it must be negative for the loop to come to an end; a start below
  // the end draws no rings.
  for (int e = plan.start; e >= plan.end; e += plan.step) {
    const double radius = maps::RingRadius(a, phi, e);
    maps::DrawCircleGlobe(map, site.latitude_deg, site.longitude_deg, radius, common::RoleFromNumber(map.colours.isocontourColour));
    if (!labels || e > plan.labelLimit) continue;
    const maps::GlobeXY south = maps::GlobePoint(g.view, site.latitude_deg - radius, site.longitude_deg);
    // A ring can be partly in view while its southern point is behind the globe; then only the
    // label is left out.
    if (!maps::GlobeVisible(south.depth)) continue;
    DrawRingLabel(map, maps::GlobeToPixel(g.k, south.gx, south.gy), e);
  }
}

void DrawLocationsGlobe(const maps::MapContext& map, double r_deg) {
  const common::Settings& s = map.settings;
  const common::ColourRoles& colours = map.colours;
  const common::DisplayState& d = map.display;
  const common::MapMode mode = s.mapMode;
  const GlobeFrame g{maps::GlobeConstantsFor(map), maps::GlobeViewFor(map), GlobeLabelOffset(map.geometry, map.display)};
  // The selection flag counts only while a second location exists, so a leftover flag cannot
  // change the colours.
  const bool secondSelected = d.secondLocationSelected && HasSecondLocation(map.settings);
  Site main = SiteOf(s.homeLocation);
  common::ColourRole colourRole = common::ColourRole::kLightMagenta;
  if (mode == common::MapMode::kGlobeOnStation) {
    main = CentreSite(map.display);
    colourRole = common::RoleFromNumber(colours.trackingStationColour);
  } else if (mode == common::MapMode::kGlobeOnLocation) {
    colourRole = secondSelected ? common::RoleFromNumber(colours.localStationColour) : common::RoleFromNumber(colours.isocontourColour);
  }
  // The names lie on one side of the markers in the satellite view and on the opposite side in the
  // other globe views.
  const int offset_px = mode == common::MapMode::kGlobeOnSatellite ? g.offset_px : -g.offset_px;
  DrawGlobeSite(map, g, main, mode != common::MapMode::kGlobeOnSatellite, true, offset_px);
  maps::DrawCircleGlobe(map, main.latitude_deg, main.longitude_deg, r_deg, colourRole);
  if (HasSecondLocation(map.settings) && mode != common::MapMode::kGlobeOnStation) {
    const Site second = SiteOf(s.secondLocation);
    const bool labelled = IsOn(s.features.mapFeatures);
    DrawGlobeSite(map, g, second, mode != common::MapMode::kGlobeOnSatellite, labelled, offset_px);
    // On the location globe the selected site has the colour of the rings and the other one the
    // local station colour. With the second location selected, this is the reverse of the choice
    // made for home above.
    const common::ColourRole secondRole = mode == common::MapMode::kGlobeOnLocation && secondSelected ? common::RoleFromNumber(colours.isocontourColour) : common::RoleFromNumber(colours.localStationColour);
    maps::DrawCircleGlobe(map, second.latitude_deg, second.longitude_deg, r_deg, secondRole);
  }
  if (mode == common::MapMode::kGlobeOnLocation || mode == common::MapMode::kGlobeOnStation) DrawGlobeRings(map, g, CentreSite(map.display));
}

}  // namespace

void DrawLocations(const maps::MapContext& map) {
  const common::MapMode mode = map.settings.mapMode;
  // These four views are centred on a site and draw it even with localCircles off; the setting
  // governs the remaining modes only.
  const bool view = mode == common::MapMode::kLocation || mode == common::MapMode::kTracking || mode == common::MapMode::kGlobeOnLocation || mode == common::MapMode::kGlobeOnStation;
  if (!view && !common::IsOn(map.settings.features.localCircles)) return;
  const double r_deg = SiteCircleRadius(map);
  // A named object, so that it lasts until the function returns and covers the drawing of either
  // branch.
  const platform::DrawingAs circles(map.screen(), platform::PixelKind::kCircle);
  if (common::IsGlobe(mode)) {
    DrawLocationsGlobe(map, r_deg);
  } else {
    DrawLocationsRectangular(map, r_deg);
  }
}

}  // namespace kalviro::display
