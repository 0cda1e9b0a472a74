#pragma once
// The sky view: a polar plot of the observer's sky in the globe's area, the
// zenith at the centre and the horizon on the circle the whole globe fills,
// north up and east to the right (as the sky is seen on a map held overhead
// it would be mirrored; as on a plan of the horizon it is not). Elevation
// falls linearly from the centre to the horizon.
//
// The plot is drawn in two layers: the background (rings, azimuth ticks and
// compass letters, the pass track with its marks, the pass texts) once per
// redraw, and the moving marks (the satellite, the roster satellites, the
// rotator and the sun) every tick, each saving the pixels it covers so that
// the next tick puts them back.

#include <optional>
#include <string>
#include <vector>

#include "common/colour_role.h"
#include "maps/globe_projection.h"
#include "orbit/sky_angles.h"
#include "platform/screen.h"

namespace kalviro::maps {

struct MapContext;

// Radius of the horizon in globe window units: the whole globe's.
inline constexpr double kSkyHorizonRadius = 100.0;

// Whole-screen pixel coordinates (before rounding) of a direction; the
// adapter's aspect applies as on the globe.
struct SkyXY {
  double x_px = 0.0;
  double y_px = 0.0;
};
SkyXY SkyPoint(const GlobeConstants& constants, const orbit::SkyAngles& direction);
// The pixel a mark is centred on (GlobeToPixel's rounding).
platform::PixelPoint SkyPixel(const GlobeConstants& constants, const orbit::SkyAngles& direction);

// One pass across the sky: its path from AOS to LOS and its three marked
// points with their times ("HH:MM:SS").
struct SkyTrack {
  bool present = false;
  std::string satelliteName;
  std::string note;  // "IN VIEW", "NEXT PASS", ... under the name
  std::vector<orbit::SkyAngles> path;
  orbit::SkyAngles aos, max, los;
  std::string aosTime, maxTime, losTime;
};

// Draws the background on the globe area the screen set-up prepared (it is
// cleared first).
void DrawSkyBackground(const MapContext& map, const SkyTrack& track);

enum class SkyMarkKind { satellite, roster, rotator, sun };

struct SkyMark {
  SkyMarkKind kind = SkyMarkKind::satellite;
  orbit::SkyAngles direction;
  common::ColourRole role = common::ColourRole::kWhite;
  std::string label;  // drawn above a roster satellite
};

// What the moving marks covered, put back before they move.
struct SkyMarksState {
  std::vector<platform::PixelBlock> saved;
};

// Puts back what the marks drawn last covered.
void EraseSkyMarks(const MapContext& map, SkyMarksState& state);
// Draws the marks in order (the satellite last, on top), saving what each
// covers; marks below the horizon are left out.
void DrawSkyMarks(const MapContext& map, SkyMarksState& state, const std::vector<SkyMark>& marks);
// After a redraw nothing saved is valid any more.
inline void ForgetSkyMarks(SkyMarksState& state) { state.saved.clear(); }

}  // namespace kalviro::maps
