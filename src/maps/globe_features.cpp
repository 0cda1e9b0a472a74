/*
 * Puts the named places on the globe. DrawGlobeFeatures walks the list already held in the map
 * state and hands each record to DrawGlobeFeature, which lets GlobeFeaturePixel decide whether the
 * place is shown and where. The mark is drawn in window units and the name at pixel coordinates,
 * so both forms of the same projected point are needed.
 */
#include "maps/globe_features.h"

#include <cstdlib>

#include "maps/map_font.h"
#include "maps/map_context.h"

namespace kalviro::maps {

namespace {
constexpr double kFeatureMarkRadius = 1.0;  // window units

}  // namespace

std::optional<platform::PixelPoint> GlobeFeaturePixel(const GlobeConstants& k, const GlobeView& view,
                                                      int globeRadius, const GlobeFeature& feature) {
  const GlobeXY p = GlobePoint(view, feature.latitude_deg, feature.longitude_deg);
  if (!GlobeVisible(p.depth) || globeRadius < feature.importance) return std::nullopt;
  const platform::PixelPoint px = GlobeToPixel(k, p.gx, p.gy);
  if (px.x_px <= 0 || px.x_px >= kGlobeAreaRight_px || px.y_px <= 0 || px.y_px >= k.bottomRow_px) return std::nullopt;
  return px;
}

void DrawGlobeFeature(const MapContext& map, const GlobeConstants& k, const GlobeView& view,
                      const GlobeFeature& feature) {
  const std::optional<platform::PixelPoint> at =
      GlobeFeaturePixel(k, view, map.settings.globeRadius, feature);
  if (!at) return;
  int y_px = at->y_px;
  if (feature.code > 0) {
    const GlobeXY p = GlobePoint(view, feature.latitude_deg, feature.longitude_deg);
    map.screen().Circle(p.gx, p.gy, kFeatureMarkRadius, map.colours.Of(common::ColourRole::kLightRed));
    y_px -= k.labelOffset_px;
  }
  // Only the sign of the code decides on the mark; the low four bits of its magnitude give the
  // colour. Codes 12 and -12 both write in colour 12.
  DrawMapText(map, feature.name, at->x_px, y_px, std::abs(feature.code) & 15);
}

void DrawGlobeFeatures(const MapContext& map, const GlobeConstants& constants, const GlobeView& view) {
  const platform::DrawingAs marks(map.screen(), platform::PixelKind::kPlace);
  for (const MapFeature& feature : map.maps.features) DrawGlobeFeature(map, constants, view, feature);
}

}  // namespace kalviro::maps
