#pragma once
// Drawing the globe: its outline, grid, equator and zero and 180-degree
// meridians, the date line, the grid labels, coastlines, lakes and rivers, from
// the map database set the radius calls for, then the features.

#include <string_view>

#include "maps/globe_projection.h"
#include "platform/files.h"

namespace kalviro::maps {

struct MapContext;

// The grid of one drawing, from the radius R (window units), the adapter and
// the centre latitude.
struct GlobeGrid {
  int spacingArcmin = 600;  // G: between grid lines
  int stepArcmin = 300;     // D: between the points of a grid line
  int topArcmin = 4800;     // the latitude circles and meridians span bottom..top
  int bottomArcmin = -4800;
  bool operator==(const GlobeGrid&) const = default;
};

// G: 1200 below R 60, 600 below 500, 300 below 1000, 120 up to 2000, else 60;
// twice that on CGA.
int GlobeGridSpacingArcmin(int radius, bool cga);
GlobeGrid GlobeGridFor(int radius, bool cga, double centreLatitude_deg);

// Draws the globe on the page the globe screen set-up prepared (it clears
// nothing itself). Outside the motion map ENTER stops the drawing and sets
// program.display.abortRequest. Ends the program (the missing-files screen)
// when no globe set is found. Leaves the globe viewport and window selected.
void DrawGlobe(const MapContext& map);

// The parts of a drawing, each in the globe window unless it says otherwise.
// Grid lines (or, with gridLines off, the latitude circles at 80 N and 80 S) in
// the grid colour.
void DrawGlobeGrid(const MapContext& map, const GlobeView& view, const GlobeGrid& grid);
// The equator and the 0- and 180-degree meridians in a colour.
void DrawGlobeAxes(const MapContext& map, const GlobeView& view, const GlobeGrid& grid, int colour);
// The dotted date line away from the 180-degree meridian, in whole-screen pixels.
void DrawDateLine(const MapContext& map, const GlobeConstants& constants, const GlobeView& view);
// The latitude labels at the left and longitude labels at the bottom (or the
// top south of the equator); only from R 500 on and not too near a pole.
// Returns false when a key ended the labels, and sets the abort request when
// that key was ENTER.
bool DrawGlobeGridLabels(const MapContext& map, const GlobeConstants& constants, const GlobeView& view);
// Segment records first..last of the index in a colour; segments wholly north
// or south of the visible band are left out from R 201 on.
void DrawGlobeSegments(const MapContext& map, const GlobeView& view, std::string_view indexBytes,
                       platform::InputFile& globeFile, int first, int last, int colour);

}  // namespace kalviro::maps
