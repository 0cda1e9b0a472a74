#pragma once

#include "common/colour_role.h"
// Circles of visibility on the maps: the line-drawn circles every overlay uses
// (locations, stations, roster satellites, the motion map's spacecraft circle)
// and the spacecraft's own dotted circle, which saves the pixels it covers and
// writes them back when erased, so the map is never redrawn for it.

namespace kalviro::maps {

struct MapContext;

inline constexpr int kCircleForget = 0;
inline constexpr int kCircleDraw = 1;
inline constexpr int kCircleErase = -1;

// A circle as connected lines on the current rectangular map, in map units
// (SelectMapWindow active). It is broken where it leaves the map's longitude
// range, where it passes beyond 85 degrees of latitude (a circle round a pole)
// and where two neighbouring points are too far apart on the map to be joined
// (across the date line), never drawn straight across the map.
void DrawCircleRectangular(const MapContext& map, double centreLatitude_deg, double centreLongitude_deg,
                           double radius_deg, common::ColourRole colourRole);

// A circle as connected lines on the globe, only between points on the near
// side, in whole-screen pixels.
void DrawCircleGlobe(const MapContext& map, double centreLatitude_deg, double centreLongitude_deg,
                     double radius_deg, common::ColourRole colourRole);

// The circle of visibility around the current sub-satellite point: op 0
// forgets a drawn circle (a fresh map lies under it), 1 draws it (erasing a
// drawn one first), -1 erases it. Drawing needs the spacecraftCircle feature
// on; forgetting and erasing always work, so no circle can be left behind.
void SpacecraftCircle(const MapContext& map, int op, double radius_deg);

// The motion map's circle of visibility, redrawn with each frame: lines in
// role 7 around the current sub-satellite point, on either kind of map
// (selecting the map's own coordinates for the drawing).
void DrawMotionMapCircle(const MapContext& map, double radius_deg);

// The circle of visibility's radius for the current orbit state: the home
// circle radius (degrees of arc).
double SpacecraftCircleRadius(const MapContext& map);

}  // namespace kalviro::maps
