#pragma once
// The South Atlantic Anomaly: the region where the inner radiation belt dips
// lowest, drawn as an ellipse that grows with the satellite's altitude.

namespace kalviro::maps {

struct MapContext;

struct SaaEllipse {
  int halfWidth_deg = 0;  // horizontal radius, degrees of longitude
  double aspect = 0.0;    // vertical radius / horizontal radius, in pixels
};

// The zone's size at an altitude in nautical miles.
SaaEllipse SaaEllipseFor(double altitudeNm);

// On rectangular maps with the saaZone feature on: the zone in map units
// (SelectMapWindow active), once for each centring of the map.
void DrawSaaZone(const MapContext& map, double altitudeNm);

}  // namespace kalviro::maps
