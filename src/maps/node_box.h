#pragma once
// The box in the map's bottom-left corner that holds the node-crossing lines.

namespace kalviro::shell {
struct Program;
}

namespace kalviro::maps {

// With nodeData on, at the end of a rectangular redraw, in whole-screen
// pixels: the box's rows cleared to black and framed on top and right.
void DrawNodeBox(shell::Program& program);

}  // namespace kalviro::maps
