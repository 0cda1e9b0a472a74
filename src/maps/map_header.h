#pragma once
// The marks in a rectangular map's top-right corner: the map width of zoom and
// quadrant maps, the word ZOOM, and the letter of automatic ("A") or tracking
// ("T") maps.

namespace kalviro::maps {

struct MapContext;

// True on the adapters that draw map-font labels (EGA and VGA); the two-colour
// adapters print text instead.
bool MapFontLabels(const MapContext& map);

// The map width in degrees shown in the header: nearest(half-height / 15).
int ZoomWidthDegrees(int zoomHalfHeight);

void DrawMapHeader(const MapContext& map);

}  // namespace kalviro::maps
