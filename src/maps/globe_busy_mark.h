#pragma once
// The blinking mark that shows, on the page in view, that the motion map is
// computing a globe on the other page.

namespace kalviro::maps {

struct MapContext;

inline constexpr int kBusyMarkRow = 25;
inline constexpr int kBusyMarkColumn = 72;

// Only in the motion map and not in demonstration mode. on: the smiling face
// (character 1) when the toggle is set, which clears it, else a blank, which
// sets it; off: a blank, and the toggle is set.
void BusyMark(const MapContext& map, bool on);

}  // namespace kalviro::maps
