#include "maps/visibility_circles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "common/display_state.h"
#include "maps/circle_points.h"
#include "maps/globe_projection.h"
#include "maps/map_context.h"
#include "maps/map_window.h"
#include "orbit/angles.h"
#include "orbit/visibility_events.h"

namespace kalviro::maps {

namespace {

constexpr int kRectangularCirclePoints = 180;
constexpr int kGlobeCirclePoints = 360;
// The spacecraft circle on the globe: left out from this radius on (it lies
// far outside the view), thinned on the small globes.
constexpr int kGlobeCircleRadiusLimit = 1000;
constexpr int kThinGlobeRadius = 150;
constexpr int kThinGlobeCirclePoints = 180;
constexpr int kSpacecraftCirclePoints = 360;
// Beyond this latitude a circle round a pole is broken off instead of being
// drawn along the map's top or bottom edge.
constexpr double kCircleLatitudeLimit_deg = 85.0;
// Neighbouring circle points further apart than this on the map lie on both
// sides of the map's seam: they are not joined.
constexpr int kJoinLimitX_arcmin = 12000;
constexpr int kJoinLimitY_arcmin = 6000;

// A circle point's longitude in the map's range: 0..360 on a Pacific-centred
// map, -180..180 otherwise.
double IntoMapRange(double longitude_deg, bool pacificCentred) {
  if (pacificCentred) {
    if (longitude_deg > 360.0) return longitude_deg - 360.0;
    if (longitude_deg < 0.0) return longitude_deg + 360.0;
    return longitude_deg;
  }
  if (longitude_deg > 180.0) return longitude_deg - 360.0;
  if (longitude_deg < -180.0) return longitude_deg + 360.0;
  return longitude_deg;
}

struct MapUnitPoint {
  long long x = 0;
  long long y = 0;
};

void EraseSpacecraftCircle(const MapContext& map) {
  SpacecraftCircleState& circle = map.tracks.spacecraftCircle;
  if (!circle.drawn) return;
  platform::Screen& screen = map.screen();
  // Backwards, so a pixel the circle covered twice gets its first colour back.
  for (int i = circle.count - 1; i >= 0; --i) {
    const CirclePixel& p = circle.saved[static_cast<std::size_t>(i)];
    if (p.colour >= 0) screen.SetPixel(p.x_px, p.y_px, p.colour, p.kind);
  }
  circle.drawn = false;
  circle.count = 0;
}

// Saves what lies under each pixel and plots it, one pixel after the other.
template <typename PixelOf>
void DrawSpacecraftCircleDots(const MapContext& map, int count, PixelOf pixelOf) {
  SpacecraftCircleState& circle = map.tracks.spacecraftCircle;
  platform::Screen& screen = map.screen();
  const int colour = Colour(map, common::ColourRole::kWhite);
  circle.count = 0;
  for (int i = 0; i < count; ++i) {
    CirclePixel& saved = circle.saved[static_cast<std::size_t>(circle.count++)];
    const std::optional<platform::PixelPoint> at = pixelOf(i);
    if (!at) {
      saved = {0, 0, -1};
      continue;
    }
    saved = {at->x_px, at->y_px, screen.GetPixel(at->x_px, at->y_px), screen.GetPixelKind(at->x_px, at->y_px)};
    screen.SetPixel(at->x_px, at->y_px, colour, platform::PixelKind::kCircle);
  }
  circle.drawn = true;
}

void DrawSpacecraftCircleRectangular(const MapContext& map, double radius_deg) {
  const CirclePointBuffer points = CirclePoints(map.orbitState.latitude, map.orbitState.longitude, radius_deg,
                                                kSpacecraftCirclePoints, CircleUnit::kDegrees, map.display.circleGeometryErrors);
  const int bottom_px = MapBottomRow(map.geometry) + 1;
  DrawSpacecraftCircleDots(map, points.count, [&](int i) -> std::optional<platform::PixelPoint> {
    const std::size_t k = static_cast<std::size_t>(i);
    const platform::PixelPoint p = MapToPixel(map, points.latitude[k], points.longitude[k]);
    // Only the map area: the panel below is not the circle's to change.
    if (p.x_px < 0 || p.x_px > kScreenRight_px || p.y_px < 0 || p.y_px > bottom_px) return std::nullopt;
    return p;
  });
}

// A circle point (radians) on the globe: its whole-screen pixel, or nothing
// on the far side.
std::optional<platform::PixelPoint> GlobeCirclePixel(const GlobeView& view, const GlobeConstants& constants,
                                                     float latitude_rad, float longitude_rad) {
  const double cosLat = std::cos(latitude_rad);
  const GlobeXY g = GlobePointOfVector(view, cosLat * std::cos(longitude_rad), cosLat * std::sin(longitude_rad),
                                       std::sin(latitude_rad));
  if (!GlobeVisible(g.depth)) return std::nullopt;
  return GlobeToPixel(constants, g.gx, g.gy);
}

void DrawSpacecraftCircleGlobe(const MapContext& map, double radius_deg) {
  const int globeRadius = GlobeRadiusInUse(map.settings.globeRadius);
  if (globeRadius >= kGlobeCircleRadiusLimit) return;
  const int n = globeRadius > kThinGlobeRadius ? kGlobeCirclePoints : kThinGlobeCirclePoints;
  const CirclePointBuffer points = CirclePoints(map.orbitState.latitude, map.orbitState.longitude, radius_deg,
                                                n, CircleUnit::kRadians, map.display.circleGeometryErrors);
  const GlobeConstants constants = GlobeConstantsFor(map);
  const GlobeView view = GlobeViewFor(map);
  DrawSpacecraftCircleDots(map, points.count, [&](int i) -> std::optional<platform::PixelPoint> {
    const std::size_t k = static_cast<std::size_t>(i);
    const std::optional<platform::PixelPoint> p =
        GlobeCirclePixel(view, constants, points.latitude[k], points.longitude[k]);
    // Only the globe's viewport: the panel beside and below is not the circle's.
    if (!p || p->x_px < kGlobeLeft_px || p->x_px > kGlobeRight_px || p->y_px < 1 ||
        p->y_px > constants.bottomRow_px)
      return std::nullopt;
    return p;
  });
}

// Every point of the circle lies beside the map's viewport (each of the
// copies of its longitude band a seam can give), and no two points of
// different copies are ever joined: nothing of it would be drawn.
bool CircleBesideMap(const platform::Screen& screen, double centreLatitude_deg, double centreLongitude_deg,
                     double radius_deg) {
  const std::optional<CircleBounds> b = CircleBoundsOf(centreLatitude_deg, radius_deg);
  if (!b || 2.0 * b->halfWidth_deg * kArcminPerDegree + kJoinLimitX_arcmin >= kFullCircleArcmin) return false;
  // Map units are the points' rounded arc-minutes.
  const double south = b->south_deg * kArcminPerDegree - 1.0;
  const double north = b->north_deg * kArcminPerDegree + 1.0;
  for (int turn = -2; turn <= 2; ++turn) {
    const double centre_arcmin = (centreLongitude_deg + 360.0 * turn) * kArcminPerDegree;
    const double half_arcmin = b->halfWidth_deg * kArcminPerDegree + 1.0;
    if (screen.WorldBoxMeetsViewport(centre_arcmin - half_arcmin, south, centre_arcmin + half_arcmin, north))
      return false;
  }
  return true;
}

// No point of the circle, and no line between two of them, can show in the
// globe's viewport: every point lies on the far side (never drawn) or so far
// from the centre of the view that it falls beyond the viewport's corners.
bool CircleOutOfGlobeView(const GlobeView& view, const GlobeConstants& constants, double centreLatitude_deg,
                          double centreLongitude_deg, double radius_deg, int pointCount) {
  constexpr double kMargin_deg = 0.5;
  constexpr double kMarginUnits = 2.0;  // about four pixels
  if (!CircleBoundsOf(centreLatitude_deg, radius_deg)) return false;
  // The centre's depth is the cosine of its distance from the view's centre;
  // every point of the circle is at least that distance less the radius away.
  const double depth = std::clamp(GlobePoint(view, centreLatitude_deg, centreLongitude_deg).depth, -1.0, 1.0);
  const double nearest_deg = std::acos(depth) * orbit::kRadToDeg - radius_deg - kMargin_deg;
  if (nearest_deg >= 90.0) return true;
  if (nearest_deg <= 0.0) return false;
  // On the near side a point that far away lies R sin(distance) from the
  // view's centre in window units (y undone of the aspect); a line between
  // neighbours comes closer by at most their distance apart.
  const double neighbours = view.radius * radius_deg * orbit::kDegToRad * orbit::kTwoPi / pointCount;
  const double corner = std::hypot(kGlobeWindowHalfWidth + 1.0, constants.ky0 / constants.aspect) + kMarginUnits;
  return view.radius * std::sin(nearest_deg * orbit::kDegToRad) - neighbours > corner;
}

}  // namespace

void DrawCircleGlobe(const MapContext& map, double centreLatitude_deg, double centreLongitude_deg,
                     double radius_deg, common::ColourRole colourRole) {
  const GlobeView view = GlobeViewFor(map);
  const GlobeConstants constants = GlobeConstantsFor(map);
  SelectGlobePixels(map, constants);
  if (CircleOutOfGlobeView(view, constants, centreLatitude_deg, centreLongitude_deg, radius_deg, kGlobeCirclePoints))
    return;
  const CirclePointBuffer points = CirclePoints(centreLatitude_deg, centreLongitude_deg, radius_deg,
                                                kGlobeCirclePoints, CircleUnit::kRadians,
                                                map.display.circleGeometryErrors);
  platform::Screen& screen = map.screen();
  const platform::DrawingAs circle(screen, platform::PixelKind::kCircle);
  const int colour = Colour(map, colourRole);
  std::optional<platform::PixelPoint> first;
  std::optional<platform::PixelPoint> previous;
  for (int i = 0; i < points.count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const std::optional<platform::PixelPoint> here =
        GlobeCirclePixel(view, constants, points.latitude[k], points.longitude[k]);
    if (i == 0) first = here;
    if (here && previous) screen.Line(previous->x_px, previous->y_px, here->x_px, here->y_px, colour);
    previous = here;
  }
  if (first && previous && points.count > 1)
    screen.Line(previous->x_px, previous->y_px, first->x_px, first->y_px, colour);
}

void DrawCircleRectangular(const MapContext& map, double centreLatitude_deg, double centreLongitude_deg,
                           double radius_deg, common::ColourRole colourRole) {
  if (CircleBesideMap(map.screen(), centreLatitude_deg, centreLongitude_deg, radius_deg)) return;
  const CirclePointBuffer points = CirclePoints(centreLatitude_deg, centreLongitude_deg, radius_deg,
                                                kRectangularCirclePoints, CircleUnit::kDegrees, map.display.circleGeometryErrors);
  if (points.count == 0) return;
  platform::Screen& screen = map.screen();
  const bool pacific = map.display.pacificCentred;
  const double lonLimit_deg = pacific ? 360.0 : 180.0;
  const int colour = Colour(map, colourRole);
  std::optional<MapUnitPoint> previous;
  // Point 0 once more at the end closes the circle.
  for (int visit = 0; visit <= points.count; ++visit) {
    const std::size_t k = static_cast<std::size_t>(visit % points.count);
    const double lon = IntoMapRange(points.longitude[k], pacific);
    const double lat = points.latitude[k];
    const MapUnitPoint here{Nearest(kArcminPerDegree * lon), Nearest(kArcminPerDegree * lat)};
    if (!previous) {
      previous = here;
      continue;
    }
    if (std::fabs(lon) > lonLimit_deg || std::fabs(lat) > kCircleLatitudeLimit_deg) {
      previous.reset();
      continue;
    }
    if (std::llabs(here.x - previous->x) < kJoinLimitX_arcmin && std::llabs(here.y - previous->y) < kJoinLimitY_arcmin)
      screen.Line(static_cast<double>(previous->x), static_cast<double>(previous->y), static_cast<double>(here.x),
                  static_cast<double>(here.y), colour);
    previous = here;
  }
}

void DrawMotionMapCircle(const MapContext& map, double radius_deg) {
  const double lat = map.orbitState.latitude;
  const double lon = map.orbitState.longitude;
  const platform::DrawingAs circle(map.screen(), platform::PixelKind::kCircle);
  if (IsGlobe(map.settings.mapMode)) {
    DrawCircleGlobe(map, lat, lon, radius_deg, common::ColourRole::kLightGrey);
    return;
  }
  SelectMapWindow(map);
  DrawCircleRectangular(map, lat, lon, radius_deg, common::ColourRole::kLightGrey);
  LeaveMapWindow(map);
}

double SpacecraftCircleRadius(const MapContext& map) {
  return orbit::HomeCircleRadius(map.orbitState.radiusKm, map.observer.geocentricLatitude_deg,
                                 map.settings.homeLocation.elevation);
}

void SpacecraftCircle(const MapContext& map, int op, double radius_deg) {
  SpacecraftCircleState& circle = map.tracks.spacecraftCircle;
  if (op == kCircleForget) {
    circle.drawn = false;
    circle.count = 0;
    return;
  }
  if (op == kCircleErase) {
    EraseSpacecraftCircle(map);
    return;
  }
  if (op != kCircleDraw || !IsOn(map.settings.features.spacecraftCircle)) return;
  EraseSpacecraftCircle(map);
  if (IsGlobe(map.settings.mapMode)) {
    DrawSpacecraftCircleGlobe(map, radius_deg);
  } else {
    DrawSpacecraftCircleRectangular(map, radius_deg);
  }
}

}  // namespace kalviro::maps
