#pragma once
// Drawing a rectangular map: header, latitude/longitude grid with its labels,
// equator and zero meridian, coastlines and (off the world map) lakes and
// rivers, from the map database set the view's size calls for.

#include <string_view>

namespace kalviro::maps {

struct MapContext;

// Clears the screen and draws the current rectangular map. ENTER pressed during
// the coastline passes sets program.display.abortRequest and stops the drawing.
// Ends the program (the missing-files screen) when no set is found. Leaves the
// screen in whole-screen pixel coordinates.
void DrawRectangularMap(const MapContext& map);

// The grid of the current window (lines, then labels on EGA and VGA), the
// equator and the zero meridian. SelectMapWindow must be active.
void DrawMapGrid(const MapContext& map);

// The coastline and lake passes over the two files' bytes (the drawing reads
// them whole, once). Returns false when ENTER aborted the drawing.
bool DrawMapSegments(const MapContext& map, std::string_view indexBytes, std::string_view pointBytes);

}  // namespace kalviro::maps
