#pragma once
// The automatic map rule: which map the satellite's position calls for.

namespace kalviro::maps {

struct MapContext;

// For the current map mode and the satellite at (latitude, longitude) degrees:
// world map 1 when the satellite is more than 90 degrees of longitude from the
// centre meridian, else 0; zoom, location and tracking maps 1 when its icon
// would be within 20 pixels of the map's edge, else 0; quadrant maps the
// quadrant (1..12) that holds it.
int ChooseMap(const MapContext& map, double latitude_deg, double longitude_deg);

}  // namespace kalviro::maps
