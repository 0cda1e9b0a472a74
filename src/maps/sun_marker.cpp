#include "maps/sun_marker.h"

#include "common/display_state.h"
#include "maps/globe_projection.h"
#include "maps/map_window.h"
#include "maps/map_context.h"

namespace kalviro::maps {

namespace {

struct Offset {
  int dx;
  int dy;
};

// Each offset is taken once as (x + dx, y + dy) and once as (x - dx, y - dy).
constexpr std::array<Offset, kSunMarkerPixels / 2> kRing{{
    {4, -1}, {4, 0}, {4, 1}, {3, -3}, {3, -2}, {3, 2}, {3, 3}, {2, -3}, {2, 3}, {1, -4}, {1, 4}, {0, 4},
}};

void EraseSunMarker(const MapContext& map) {
  SunMarkerState& marker = map.sunMarker;
  if (!marker.drawn) return;
  platform::Screen& screen = map.screen();
  for (int i = marker.savedCount - 1; i >= 0; --i) {
    const IconPixel& p = marker.saved[static_cast<std::size_t>(i)];
    screen.SetPixel(p.x_px, p.y_px, p.colour, p.kind);
  }
  marker.drawn = false;
  marker.savedCount = 0;
}

// The viewport of the current view: the rectangular map's or the globe's.
bool InsideMap(const MapContext& map, int x_px, int y_px) {
  if (IsGlobe(map.settings.mapMode)) {
    return x_px >= kGlobeLeft_px && x_px <= kGlobeRight_px && y_px >= 1 &&
           y_px <= GlobeConstantsFor(map).bottomRow_px;
  }
  return x_px >= kMapLeft_px && x_px <= kMapRight_px && y_px >= 1 && y_px <= MapBottomRow(map.geometry);
}

}  // namespace

std::optional<platform::PixelPoint> SkyMarkPosition(const MapContext& map, double latitude_deg,
                                                    double longitude_deg) {
  platform::PixelPoint p;
  if (IsGlobe(map.settings.mapMode)) {
    const GlobeXY g = GlobePoint(map, latitude_deg, longitude_deg);
    if (!GlobeVisible(g.depth)) return std::nullopt;  // on the far side
    p = GlobeToPixel(GlobeConstantsFor(map), g.gx, g.gy);
  } else {
    p = MapToPixel(map, latitude_deg, longitude_deg);
  }
  if (!InsideMap(map, p.x_px, p.y_px)) return std::nullopt;
  return p;
}

void DrawSunMarker(const MapContext& map, int op) {
  SunMarkerState& marker = map.sunMarker;
  if (op == kSkyMarkReset) {
    marker.drawn = false;
    marker.savedCount = 0;
    return;
  }
  if (op == kSkyMarkErase) {
    EraseSunMarker(map);
    return;
  }
  if (op != kSkyMarkDraw || map.machine.adapter == common::Adapter::kCga) return;
  // Drawing over a drawn ring would save the ring itself.
  EraseSunMarker(map);
  const auto centre = SkyMarkPosition(map, map.sun.subSolarLatitude, map.sun.subSolarLongitude);
  if (!centre) return;
  platform::Screen& screen = map.screen();
  const int colour = map.colours.Of(common::ColourRole::kYellow);
  auto mark = [&](int x, int y) {
    // The ring stays inside the map; what lies outside is neither saved nor set.
    if (!InsideMap(map, x, y)) return;
    marker.saved[static_cast<std::size_t>(marker.savedCount++)] = {x, y, screen.GetPixel(x, y), screen.GetPixelKind(x, y)};
    screen.SetPixel(x, y, colour, platform::PixelKind::kMark);
  };
  for (const Offset& o : kRing) {
    mark(centre->x_px + o.dx, centre->y_px + o.dy);
    mark(centre->x_px - o.dx, centre->y_px - o.dy);
  }
  marker.drawn = true;
}

}  // namespace kalviro::maps
