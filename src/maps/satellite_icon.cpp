#include "maps/satellite_icon.h"

#include <array>
#include <cctype>
#include <cmath>

#include "common/display_state.h"
#include "maps/globe_projection.h"
#include "maps/map_window.h"
#include "maps/map_context.h"

namespace kalviro::maps {

namespace {
constexpr int kCgaExtent_px = 5;
constexpr int kExtent_px = 7;

struct Run {
  int dy;
  int dxFrom;
  int dxTo;
};

// The shuttle, nose pointing east; y grows downward.
constexpr std::array<Run, 11> kShuttle{{
    {-5, -3, -2},
    {-4, -3, -1},
    {-3, -3, 0},
    {-2, -3, 1},
    {-1, -4, 5},
    {0, -4, 6},
    {1, -4, 5},
    {2, -3, 1},
    {3, -3, 0},
    {4, -3, -1},
    {5, -3, -2},
}};

constexpr int kPanelRows = 4;
constexpr int kBodyHalfWidth_px = 5;

bool IsShuttleName(std::string_view name) {
  if (name.size() < 3) return false;
  const char* prefix = "STS";
  for (int i = 0; i < 3; ++i)
    if (std::toupper(static_cast<unsigned char>(name[static_cast<std::size_t>(i)])) != prefix[i]) return false;
  return true;
}

// Calls visit(dx, dy) for every pixel of the shape, each once, the centre too.
template <typename Visit>
void ForEachIconPixel(const SatelliteIconState& icon, Visit visit) {
  if (icon.kind == IconKind::kShuttle) {
    for (const Run& r : kShuttle)
      for (int dx = r.dxFrom; dx <= r.dxTo; ++dx) visit(dx, r.dy);
    return;
  }
  for (int dx = -kBodyHalfWidth_px; dx <= kBodyHalfWidth_px; ++dx) visit(dx, 0);
  for (int dy = -icon.verticalExtent_px; dy <= icon.verticalExtent_px; ++dy)
    if (dy != 0)
      for (int dx = -1; dx <= 1; ++dx) visit(dx, dy);
  for (int dy = 1; dy <= kPanelRows; ++dy)
    for (int dx : {-5, -4, 4, 5}) {
      visit(dx, dy);
      visit(dx, -dy);
    }
}

void EraseIcon(const MapContext& map) {
  SatelliteIconState& icon = map.maps.icon;
  if (!icon.drawn) return;
  platform::Screen& screen = map.screen();
  for (int i = icon.savedCount - 1; i >= 0; --i) {
    const IconPixel& p = icon.saved[static_cast<std::size_t>(i)];
    screen.SetPixel(p.x_px, p.y_px, p.colour, p.kind);
  }
  icon.drawn = false;
  icon.savedCount = 0;
}

}  // namespace

std::optional<platform::PixelPoint> IconPosition(const MapContext& map, double latitude_deg,
                                                 double longitude_deg) {
  if (!IsGlobe(map.settings.mapMode)) return MapToPixel(map, latitude_deg, longitude_deg);
  const GlobeXY p = GlobePoint(map, latitude_deg, longitude_deg);
  // On the limb the icon still shows; behind it, not.
  if (p.depth < 0.0) return std::nullopt;
  return GlobeToNearestPixel(GlobeConstantsFor(map), p.gx, p.gy);
}

bool SatelliteLeavesGlobeCentre(const MapContext& map, double latitude_deg, double longitude_deg) {
  if (map.settings.mapMode != common::MapMode::kGlobeOnSatellite) return false;
  const GlobeXY p = GlobePoint(map, latitude_deg, longitude_deg);
  if (p.depth < 0.0) return true;  // gone behind the globe: far from the centre too
  const double unscaledY = p.gy / GlobeConstantsFor(map).aspect;
  return std::sqrt(p.gx * p.gx + unscaledY * unscaledY) > kGlobeCentralRegion;
}

void DrawSatelliteIconAt(const MapContext& map, platform::PixelPoint centre, common::ColourRole colourRole) {
  // Drawing over a drawn icon would save the icon itself and leave it behind
  // on the next erase.
  EraseIcon(map);
  SatelliteIconState& icon = map.maps.icon;
  platform::Screen& screen = map.screen();
  const platform::PixelPoint corner = MarkAreaCorner(map);
  const int colour = map.colours.Of(colourRole);
  const int centreColour = map.colours.Of(common::ColourRole::kBlack);
  icon.centreX_px = centre.x_px;
  icon.centreY_px = centre.y_px;
  icon.savedCount = 0;
  // Every pixel is saved before any is set.
  ForEachIconPixel(icon, [&](int dx, int dy) {
    const int x = centre.x_px + dx;
    const int y = centre.y_px + dy;
    if (x < 0 || x > corner.x_px || y < 0 || y > corner.y_px || icon.savedCount >= kMaxIconPixels) return;
    icon.saved[static_cast<std::size_t>(icon.savedCount++)] = {x, y, screen.GetPixel(x, y), screen.GetPixelKind(x, y)};
  });
  for (int i = 0; i < icon.savedCount; ++i) {
    const IconPixel& p = icon.saved[static_cast<std::size_t>(i)];
    const bool atCentre = p.x_px == centre.x_px && p.y_px == centre.y_px;
    screen.SetPixel(p.x_px, p.y_px, atCentre ? centreColour : colour, platform::PixelKind::kMark);
  }
  icon.drawn = true;
}

void SatelliteIcon(const MapContext& map, int op, const SatelliteIconRequest& request) {
  SatelliteIconState& icon = map.maps.icon;
  if (op == kIconForget) {
    // A fresh map lies under the icon now: nothing may be written back onto it.
    icon.drawn = false;
    icon.savedCount = 0;
    icon.kind = IsShuttleName(request.satelliteName) ? IconKind::kShuttle : IconKind::kSatellite;
    icon.verticalExtent_px = map.geometry.adapterClass == common::Adapter::kCga ? kCgaExtent_px : kExtent_px;
    return;
  }
  if (op == kIconErase) {
    EraseIcon(map);
    return;
  }
  if (op != kIconDraw) return;
  if (!std::isfinite(request.latitude_deg) || !std::isfinite(request.longitude_deg)) {
    // A position the orbit model could not give: counted for Shift+F10, and
    // no icon rather than one at a made-up place.
    ++map.display.satelliteIconErrors;
    EraseIcon(map);
    return;
  }
  // The view centred on the satellite follows it: far from the centre the
  // next key poll redraws the globe around it.
  if (SatelliteLeavesGlobeCentre(map, request.latitude_deg, request.longitude_deg))
    map.display.redrawRequest = true;
  const std::optional<platform::PixelPoint> at = IconPosition(map, request.latitude_deg, request.longitude_deg);
  if (!at) {
    EraseIcon(map);
    return;
  }
  DrawSatelliteIconAt(map, *at, request.colourRole);
}

common::ColourRole IconLightingRole(int lightingState, bool terminatorOn) {
  constexpr std::array<common::ColourRole, 4> kRoles{common::ColourRole::kLightGrey, common::ColourRole::kLightRed, common::ColourRole::kYellow,
                                             common::ColourRole::kWhite};
  if (!terminatorOn || lightingState < 0 || lightingState > 3) return common::ColourRole::kWhite;
  return kRoles[static_cast<std::size_t>(lightingState)];
}

bool IconBlinks(const MapContext& map) {
  return IsOn(map.settings.features.iconBlink) && !map.display.motionMap;
}

}  // namespace kalviro::maps
