#pragma once
// The orthographic projection every globe overlay shares: the Earth seen from
// far away above a centre point, in globe window units (x -110..110 left to
// right, y +Yw..-Yw top to bottom), and its conversion to whole-screen pixels.

#include "common/adapter_class.h"
#include "platform/screen.h"

namespace kalviro::maps {

struct MapContext;

// The globe window spans x -110..110 whatever the adapter.
inline constexpr double kGlobeWindowHalfWidth = 110.0;
// The globe viewport (1, 1)-(478, B); its outline lies just outside.
inline constexpr int kGlobeLeft_px = 1;
inline constexpr int kGlobeRight_px = 478;
inline constexpr int kGlobeAreaRight_px = 479;
// globeRadius steps run 100..4000; 100 shows the whole disc.
inline constexpr int kMinGlobeRadius = 100;
inline constexpr int kMaxGlobeRadius = 4000;

// The adapter constants of the globe.
struct GlobeConstants {
  double windowHalfHeight = 110.0;  // Yw: the window spans y Yw (top) .. -Yw
  int bottomRow_px = 478;           // B: the viewport is (1, 1)-(478, B)
  double aspect = 1.0;              // vertical scale applied to globe y
  double kx = 2.1628959;            // pixel conversion
  double ky = 2.1628959;
  double ky0 = 111.0;               // row origin
  int labelOffset_px = 9;           // k: how far a feature's name rises above its mark
  bool operator==(const GlobeConstants&) const = default;
};

// VGA outside the motion map; CGA; otherwise (EGA, Hercules, the motion map on
// any adapter) the EGA constants.
GlobeConstants GlobeConstantsFor(common::Adapter adapterClass, bool motionMap);
GlobeConstants GlobeConstantsFor(const MapContext& map);

// globeRadius as the globe uses it: below 100 it is 100; above 4000 (a damaged
// setting) 4000, so no projected value can leave the range of a pixel.
int GlobeRadiusInUse(int globeRadius);

// Everything of the centre a projection needs, computed once per drawing: the
// sines and cosines of -longitude and -latitude and their products with R.
struct GlobeView {
  double radius = 100.0;  // R, window units
  double aspect = 1.0;
  double cosLon = 1.0;    // cos(-centre longitude)
  double sinLon = 0.0;    // sin(-centre longitude)
  double cosLat = 1.0;    // cos(-centre latitude)
  double sinLat = 0.0;    // sin(-centre latitude)
  double rCosLon = 100.0;
  double rSinLon = 0.0;
  double raCosLat = 100.0;  // R x aspect x cos(-centre latitude)
  double raSinLat = 0.0;
};

GlobeView MakeGlobeView(double radius, double aspect, double centreLatitude_deg, double centreLongitude_deg);
// The view of the current drawing: globeRadius, the adapter's aspect and the
// globe centre of the display state.
GlobeView GlobeViewFor(const MapContext& map);

// A projected point: window units, and the depth towards the viewer (above 0 on
// the visible side, 0 on the limb, below 0 behind the globe).
struct GlobeXY {
  double gx = 0.0;
  double gy = 0.0;
  double depth = 0.0;
};

GlobeXY GlobePoint(const GlobeView& view, double latitude_deg, double longitude_deg);
// The same from the unit vector (X, Y, Z) of a globe point record.
GlobeXY GlobePointOfVector(const GlobeView& view, double x, double y, double z);
GlobeXY GlobePoint(const MapContext& map, double latitude_deg, double longitude_deg);

// Whole-screen pixel of a globe point, truncating after adding 0.5:
// px = INT((gx + 111) kx + 0.5), py = INT((ky0 - gy) ky + 0.5). Values that are
// not numbers or lie far off the screen give a position far outside it.
platform::PixelPoint GlobeToPixel(const GlobeConstants& constants, double gx, double gy);
// The satellite icon's rounding: the nearest pixel, halves to the even one.
platform::PixelPoint GlobeToNearestPixel(const GlobeConstants& constants, double gx, double gy);
inline bool GlobeVisible(double depth) { return depth > 0.0; }

// The lower right corner of the area the marks of the current view may draw
// into: (479, B + 1) on the globe, (639, H + 1) on a rectangular map. Pixels
// beyond it belong to the panel.
platform::PixelPoint MarkAreaCorner(const MapContext& map);

// Sets the globe viewport (1, 1)-(478, B) and the window x -110..110, y Yw at
// the top .. -Yw at the bottom.
void SelectGlobeWindow(const MapContext& map, const GlobeConstants& constants);
// Whole-screen pixel coordinates, still clipped to the globe viewport.
void SelectGlobePixels(const MapContext& map, const GlobeConstants& constants);

}  // namespace kalviro::maps
