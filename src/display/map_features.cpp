/*
 * Turns the text of the features label file into named points and draws those that matter at the
 * current zoom. LoadMapFeatures fills map.maps.features, going through a kept parse result that is
 * reused while the text and the monochrome option stay the same. DrawMapFeatures reads only that
 * list, so loading has to come first.
 */
#include "display/map_features.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "common/display_state.h"
#include "common/record_reader.h"
#include "maps/map_context.h"
#include "maps/map_font.h"
#include "maps/map_window.h"

namespace kalviro::display {

namespace {
constexpr int kFeatureMarkRadius_px = 2;
// Far more than any features file holds: a damaged file cannot slow every redraw.
constexpr std::size_t kMaxFeatures = 20000;
constexpr std::size_t kMaxFeaturesFileBytes = 4u << 20;

// The sign survives because it later decides whether a mark is drawn: 3 becomes 7, 12 becomes 15
// and -12 becomes -15.
int MonochromeCode(int code) {
  if (code > 0) return code <= 7 ? 7 : 15;
  if (code < 0) return code >= -7 ? -7 : -15;
  return 0;
}

// A number field that exists and is a finite value, else nothing.
std::optional<double> NumberField(common::RecordReader& in) {
  double value = 0.0;
  if (!in.ReadNumber(value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

int LabelLift_px(const common::ScreenGeometry& geometry, const common::DisplayState& display) {
  if (geometry.adapterClass == common::Adapter::kCga) return 6;
  if (geometry.adapterClass == common::Adapter::kVga && !display.motionMap) return 9;
  return 10;
}

}  // namespace

maps::MapFeatureList ParseMapFeatures(std::string_view text, bool monochrome) {
  maps::MapFeatureList features;
  common::RecordReader in(text);
  while (!in.AtEnd() && features.size() < kMaxFeatures) {
    maps::MapFeature f;
    if (!in.ReadText(f.name)) break;
    const auto lon = NumberField(in);
    const auto lat = NumberField(in);
    const auto code = NumberField(in);
    const auto importance = NumberField(in);
    // A missing or non-finite number ends the parse, since the start of the next record is no
    // longer certain. The records read so far are kept.
    if (!lon || !lat || !code || !importance) break;
    // All five fields have been read here, so skipping the record keeps the reader in step. The
    // limits on code and importance also keep the conversions to int below within range.
    if (std::fabs(*lat) > 90.0 || std::fabs(*lon) > 360.0 || std::fabs(*code) > 1e6 || std::fabs(*importance) > 1e9)
      continue;  // a point off the earth: nothing to draw
    f.longitude_deg = *lon;
    f.latitude_deg = *lat;
    f.code = static_cast<int>(std::trunc(*code));
    f.importance = static_cast<int>(std::trunc(*importance));
    if (monochrome) f.code = MonochromeCode(f.code);
    features.push_back(std::move(f));
  }
  return features;
}

void LoadMapFeatures(const maps::MapContext& map) {
  // Emptied first, so that switching the features off or failing to read the file leaves no names
  // from an earlier load.
  map.maps.features.clear();
  if (!common::IsOn(map.settings.features.mapFeatures)) return;
  std::optional<std::string> text =
      map.platform.files.ReadFile(map.settings.featuresLabelFileName, kMaxFeaturesFileBytes);
  if (!text) return;
  // Reading is cheap next to parsing 880 records; a file changed since the
  // last redraw is parsed afresh.
  maps::ParsedFeatureFile& parsed = map.maps.parsedFeatures;
  const bool monochrome = map.machine.monochromeOption;
  // The option is part of the comparison because the colour codes are already converted in the
  // kept list.
  if (!parsed.valid || parsed.monochrome != monochrome || parsed.text != *text) {
    parsed.features = ParseMapFeatures(*text, monochrome);
    // Moved only after parsing, which still needs the text.
    parsed.text = std::move(*text);
    parsed.monochrome = monochrome;
    parsed.valid = true;
  }
  map.maps.features = parsed.features;
}

int FeatureThreshold(common::MapMode mapMode, int zoomHalfHeight) {
  if (mapMode == common::MapMode::kWorld) return 50;
  if (common::IsQuadrant(mapMode)) return 100;
  // Avoids a division by zero. Otherwise the threshold grows as the view narrows: a half height of
  // 900 gives 300, one of 2700 gives 100.
  if (zoomHalfHeight <= 0) return 0;
  return static_cast<int>(maps::Nearest(270000.0 / zoomHalfHeight));
}

void DrawMapFeatures(const maps::MapContext& map) {
  if (!common::IsOn(map.settings.features.mapFeatures)) return;
  const int threshold = FeatureThreshold(map.settings.mapMode, map.settings.zoomHalfHeight);
  const int bottom_px = 2 * map.geometry.mapHalfHeight - 3;
  const int lift_px = LabelLift_px(map.geometry, map.display);
  platform::Screen& screen = map.screen();
  const platform::DrawingAs marks(screen, platform::PixelKind::kPlace);
  const int markColour = map.colours.Of(common::ColourRole::kLightRed);
  for (const maps::MapFeature& f : map.maps.features) {
    // A lower importance number shows up sooner: 80 is hidden on the world map (50) but drawn on a
    // quadrant map (100).
    if (threshold < f.importance) continue;
    const platform::PixelPoint p = maps::MapToPixel(map, f.latitude_deg, f.longitude_deg);
    // Only the point itself is tested, not the extent of its name.
    if (p.x_px <= 0 || p.x_px >= maps::kScreenRight_px || p.y_px <= 0 || p.y_px >= bottom_px) continue;
    int y_px = p.y_px;
    if (f.code > 0) {
      screen.Circle(p.x_px, p.y_px, kFeatureMarkRadius_px, markColour);
      y_px -= lift_px;
    }
    // The sign is dropped and the low four bits give the colour: -15 writes in 15, 23 in 7.
    maps::DrawMapText(map, f.name, p.x_px, y_px, std::abs(f.code) & 15);
  }
}

}  // namespace kalviro::display
