#pragma once
// The box in the map's bottom-left corner that holds the node-crossing lines.

namespace kalviro::maps {

struct MapContext;

// With nodeData on, at the end of a rectangular redraw, in whole-screen
// pixels: the box's rows cleared to black and framed on top and right.
void DrawNodeBox(const MapContext& map);

}  // namespace kalviro::maps
