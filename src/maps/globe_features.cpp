#include "maps/globe_features.h"

#include <cstdlib>

#include "maps/map_font.h"
#include "shell/program.h"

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

void DrawGlobeFeature(shell::Program& program, const GlobeConstants& k, const GlobeView& view,
                      const GlobeFeature& feature) {
  const std::optional<platform::PixelPoint> at =
      GlobeFeaturePixel(k, view, program.settings.globeRadius, feature);
  if (!at) return;
  int y_px = at->y_px;
  if (feature.code > 0) {
    const GlobeXY p = GlobePoint(view, feature.latitude_deg, feature.longitude_deg);
    program.screen().Circle(p.gx, p.gy, kFeatureMarkRadius, program.colours.Of(ColourRole::kLightRed));
    y_px -= k.labelOffset_px;
  }
  DrawMapText(program, feature.name, at->x_px, y_px, std::abs(feature.code) & 15);
}

void DrawGlobeFeatures(shell::Program& program, const GlobeConstants& constants, const GlobeView& view) {
  for (const MapFeature& feature : program.maps.features) DrawGlobeFeature(program, constants, view, feature);
}

}  // namespace kalviro::maps
