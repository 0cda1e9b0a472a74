#include "maps/saa_zone.h"

#include <cmath>

#include "common/display_state.h"
#include "maps/map_window.h"
#include "maps/map_context.h"

namespace kalviro::maps {

namespace {
// Below this altitude the zone keeps its smallest size, above the upper one
// its largest (nautical miles).
constexpr double kLowAltitudeNm = 160.0;
constexpr double kHighAltitudeNm = 350.0;
constexpr int kLargestGrowth = 190;
// The zone's centre, 20 W 38 S, in map units of both centrings.
constexpr double kCentreAtlanticX_arcmin = -1200.0;
constexpr double kCentrePacificX_arcmin = 20400.0;
constexpr double kCentreY_arcmin = -2280.0;

}  // namespace

SaaEllipse SaaEllipseFor(double altitudeNm) {
  long long growth = 0;
  if (std::isnan(altitudeNm) || altitudeNm < kLowAltitudeNm)
    growth = 0;
  else if (altitudeNm > kHighAltitudeNm)
    growth = kLargestGrowth;
  else
    growth = Nearest(altitudeNm - kLowAltitudeNm);
  const double b = static_cast<double>(growth);
  return {static_cast<int>(Nearest(b / 6.0 + 40.0)), b / 800.0 + 0.4};
}

void DrawSaaZone(const MapContext& map, double altitudeNm) {
  if (!IsOn(map.settings.features.saaZone) || IsGlobe(map.settings.mapMode)) return;
  const SaaEllipse e = SaaEllipseFor(altitudeNm);
  const double radius_arcmin = kArcminPerDegree * e.halfWidth_deg;
  const int colour = map.colours.Of(common::ColourRole::kLightGrey);
  platform::Screen& screen = map.screen();
  // The viewport clips whichever copy lies outside the map.
  screen.Circle(kCentreAtlanticX_arcmin, kCentreY_arcmin, radius_arcmin, colour, 0.0, 0.0, e.aspect);
  screen.Circle(kCentrePacificX_arcmin, kCentreY_arcmin, radius_arcmin, colour, 0.0, 0.0, e.aspect);
}

}  // namespace kalviro::maps
