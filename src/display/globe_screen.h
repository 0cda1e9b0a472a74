#pragma once
// The screen of the globe views: the adapter's graphics mode, the page (or
// both pages of the motion map) cleared with the globe area's outline, and the
// globe viewport and window selected.

namespace kalviro::maps {
struct MapContext;
}

namespace kalviro::display {

// VGA mode 12 outside the motion map, CGA mode 2, Hercules its 720 x 348 mode;
// EGA and the motion map on any adapter mode 9, whose page 1 is prepared first
// and page 0 last (drawing and view both on page 0 afterwards). Preparing a
// page clears it and, when globeRadius exceeds 100, outlines the globe area
// (0, 0)-(479, B + 1) in blue. Returns false when the adapter refuses the mode.
bool SetUpGlobeScreen(const maps::MapContext& map);

// Clears the globe area for a new drawing inside its outline, or, in the
// motion map, the whole page being drawn with the outline drawn again.
void ClearGlobeArea(const maps::MapContext& map);

}  // namespace kalviro::display
