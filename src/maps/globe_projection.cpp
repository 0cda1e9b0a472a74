/*
 * Projects latitudes and longitudes onto an orthographic globe and turns the result into screen
 * pixels. The centre, radius and vertical aspect are folded into a GlobeView first; points are
 * then rotated through it into window units plus a depth, and the adapter's constants convert
 * those units to pixels. View and constants must come from the same adapter and motion map state,
 * or the disc is stretched.
 */
#include "maps/globe_projection.h"

#include <algorithm>
#include <cmath>

#include "common/display_state.h"
#include "maps/map_window.h"
#include "maps/map_context.h"

namespace kalviro::maps {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// The globe table per adapter. kx maps the window's 221 units (-110..110 and
// one more) onto the 478 columns of the viewport.
constexpr GlobeConstants kVgaGlobe{110.0, 478, 1.0, 2.1628959, 2.1628959, 111.0, 9};
// ky is the row count over the window height plus one unit: 348 / (2 * 151 + 1) = 1.1485149.
constexpr GlobeConstants kEgaGlobe{151.0, 348, 1.3714286 /* 480 / 350 */, 2.1628959, 1.1485149, 152.0, 10};
constexpr GlobeConstants kCgaGlobe{264.0, 198, 2.4 /* 480 / 200 */, 2.1628959, 0.37429112, 265.0, 6};

// Beyond this a position cannot be on any screen; clamping keeps the
// conversion of far-off or broken values defined.
constexpr double kFarOff_px = 1.0e6;

double Clamped(double value) {
  // Tested first because std::clamp would pass a NaN through, and casting that to int is
  // undefined.
  if (!std::isfinite(value)) return -kFarOff_px;
  return std::clamp(value, -kFarOff_px, kFarOff_px);
}

}  // namespace

GlobeConstants GlobeConstantsFor(common::Adapter adapterClass, bool motionMap) {
  if (adapterClass == common::Adapter::kVga && !motionMap) return kVgaGlobe;
  // Reached by a VGA motion map too, which falls through to the EGA table; CGA keeps its own table
  // either way.
  if (adapterClass == common::Adapter::kCga) return kCgaGlobe;
  return kEgaGlobe;
}

GlobeConstants GlobeConstantsFor(const MapContext& map) {
  return GlobeConstantsFor(map.geometry.adapterClass, map.display.motionMap);
}

int GlobeRadiusInUse(int globeRadius) { return std::clamp(globeRadius, kMinGlobeRadius, kMaxGlobeRadius); }

GlobeView MakeGlobeView(double radius, double aspect, double centreLatitude_deg, double centreLongitude_deg) {
  GlobeView v;
  v.radius = radius;
  v.aspect = aspect;
  // Turning by minus the centre brings the centre point to the middle of the disc, facing the
  // viewer.
  const double lon = -centreLongitude_deg * kDegToRad;
  const double lat = -centreLatitude_deg * kDegToRad;
  v.cosLon = std::cos(lon);
  v.sinLon = std::sin(lon);
  v.cosLat = std::cos(lat);
  v.sinLat = std::sin(lat);
  v.rCosLon = radius * v.cosLon;
  v.rSinLon = radius * v.sinLon;
  v.raCosLat = radius * aspect * v.cosLat;
  v.raSinLat = radius * aspect * v.sinLat;
  return v;
}

GlobeView GlobeViewFor(const MapContext& map) {
  return MakeGlobeView(GlobeRadiusInUse(map.settings.globeRadius), GlobeConstantsFor(map).aspect,
                       map.display.globeCentreLatitude, map.display.globeCentreLongitude);
}

GlobeXY GlobePointOfVector(const GlobeView& v, double x, double y, double z) {
  // u is the part towards the centre meridian after the longitude turn; the latitude turn then
  // splits it between depth and gy. Depth is not scaled by the radius. With centre 0, 0 and R 100,
  // the point at 0 N 90 E gives u 0, gx 100 and depth 0, on the limb.
  const double u = x * v.cosLon - y * v.sinLon;
  GlobeXY p;
  p.gx = y * v.rCosLon + x * v.rSinLon;
  p.depth = u * v.cosLat - z * v.sinLat;
  p.gy = u * v.raSinLat + z * v.raCosLat;
  return p;
}

GlobeXY GlobePoint(const GlobeView& view, double latitude_deg, double longitude_deg) {
  const double lat = latitude_deg * kDegToRad;
  const double lon = longitude_deg * kDegToRad;
  const double c = std::cos(lat);
  return GlobePointOfVector(view, c * std::cos(lon), c * std::sin(lon), std::sin(lat));
}

GlobeXY GlobePoint(const MapContext& map, double latitude_deg, double longitude_deg) {
  // Rebuilds the view on each call, so loops do better with one view and the other overload.
  return GlobePoint(GlobeViewFor(map), latitude_deg, longitude_deg);
}

platform::PixelPoint GlobeToPixel(const GlobeConstants& k, double gx, double gy) {
  // floor rather than a bare cast keeps rounding even left of column 0: -0.7 becomes -1, not 0.
  return {static_cast<int>(std::floor(Clamped((gx + 111.0) * k.kx + 0.5))),
          static_cast<int>(std::floor(Clamped((k.ky0 - gy) * k.ky + 0.5)))};
}

platform::PixelPoint GlobeToNearestPixel(const GlobeConstants& k, double gx, double gy) {
  return {static_cast<int>(Nearest(Clamped((gx + 111.0) * k.kx))),
          static_cast<int>(Nearest(Clamped((k.ky0 - gy) * k.ky)))};
}

platform::PixelPoint MarkAreaCorner(const MapContext& map) {
  if (IsGlobe(map.settings.mapMode))
    return {kGlobeAreaRight_px, GlobeConstantsFor(map).bottomRow_px + 1};
  return {kScreenRight_px, MapBottomRow(map.geometry) + 1};
}

void SelectGlobeWindow(const MapContext& map, const GlobeConstants& k) {
  platform::Screen& screen = map.screen();
  screen.ResetWindow();
  // The left constant also serves as the top row, both being 1.
  screen.SetViewport(kGlobeLeft_px, kGlobeLeft_px, kGlobeRight_px, k.bottomRow_px);
  screen.SetWindow(-kGlobeWindowHalfWidth, -k.windowHalfHeight, kGlobeWindowHalfWidth, k.windowHalfHeight);
}

void SelectGlobePixels(const MapContext& map, const GlobeConstants& k) {
  platform::Screen& screen = map.screen();
  // No window is set after this reset, so coordinates stay in pixels.
  screen.ResetWindow();
  screen.SetViewport(kGlobeLeft_px, kGlobeLeft_px, kGlobeRight_px, k.bottomRow_px, true);
}

}  // namespace kalviro::maps
