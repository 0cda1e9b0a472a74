#pragma once
// The satellite's icon on the maps: a shuttle for "STS..." names, else a
// satellite with its panels. It saves the pixels it covers when drawn and
// writes them back when erased, so the map is never redrawn for it.

#include "common/colour_role.h"
#include <optional>
#include <string_view>

#include "platform/screen.h"

namespace kalviro::maps {

struct MapContext;

inline constexpr int kIconForget = 0;
inline constexpr int kIconDraw = 1;
inline constexpr int kIconErase = -1;

struct SatelliteIconRequest {
  std::string_view satelliteName = {};  // op 0: chooses the icon kind
  double latitude_deg = 0.0;       // op 1: the sub-satellite point
  double longitude_deg = 0.0;
  common::ColourRole colourRole = common::ColourRole::kWhite;  // op 1: the lighting colour (IconLightingRole)
};

// op 0: forget any saved picture and choose the kind; 1: draw at the point;
// -1: erase (write the saved pixels back).
void SatelliteIcon(const MapContext& map, int op, const SatelliteIconRequest& request = {});

// Where the icon of a sub-satellite point goes on the current map, or nullopt
// when it is not shown there: on the globe the nearest pixel of its projection,
// nothing when it is behind the globe.
std::optional<platform::PixelPoint> IconPosition(const MapContext& map, double latitude_deg,
                                                 double longitude_deg);

// The globe centred on the satellite is redrawn around it once it is more than
// this many window units from the centre (the view spans 110 each way).
inline constexpr double kGlobeCentralRegion = 80.0;
// True in map mode 500 when the point is outside that central region (the
// vertical distance taken without the adapter's aspect) or behind the globe.
bool SatelliteLeavesGlobeCentre(const MapContext& map, double latitude_deg, double longitude_deg);

// Draws the icon centred on a whole-screen pixel (erasing a drawn one first);
// pixels outside the map area (0, 0)-(639, H + 1), on the globe
// (0, 0)-(479, B + 1), are neither saved nor drawn.
void DrawSatelliteIconAt(const MapContext& map, platform::PixelPoint centre, common::ColourRole colourRole);

// The icon colour for the lighting state 0..3 (0 shadow .. 3 sunlit): roles 7,
// 12, 14, 15; role 15 while the terminator is off or for a state outside 0..3.
common::ColourRole IconLightingRole(int lightingState, bool terminatorOn);

// Whether the tracking loop's half-second blink applies (iconBlink on, outside
// the motion map); the blink itself is SatelliteIcon(program, kIconErase).
bool IconBlinks(const MapContext& map);

}  // namespace kalviro::maps
