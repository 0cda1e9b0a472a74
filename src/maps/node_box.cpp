/*
 * Clears a strip at the bottom left of a rectangular map for the node lines and draws its top and
 * right edges.
 */
#include "maps/node_box.h"

#include "common/display_state.h"
#include "maps/map_context.h"

namespace kalviro::maps {

namespace {
constexpr int kBoxRight_px = 318;
constexpr int kBoxFrameColumn_px = 319;

// Rows the node lines need: two text lines of the adapter's font.
int BoxHeight_px(common::Adapter adapterClass) {
  if (adapterClass == common::Adapter::kCga) return 15;
  if (adapterClass == common::Adapter::kVga) return 31;
  return 27;
}

}  // namespace

void DrawNodeBox(const MapContext& map) {
  if (map.settings.features.nodeData == 0 || IsGlobe(map.settings.mapMode)) return;
  platform::Screen& screen = map.screen();
  // This is row H + 1, one below the map viewport. On VGA, with H at 398, the box clears rows 368
  // to 399 and its top line takes row 367.
  const int bottom_px = 2 * map.geometry.mapHalfHeight - 1;
  const int top_px = bottom_px - BoxHeight_px(map.geometry.adapterClass);
  const int clear = map.colours.Of(common::ColourRole::kBlack);
  const int frame = map.colours.Of(common::ColourRole::kLightBlue);
  screen.FilledBox(0, top_px, kBoxRight_px, bottom_px, clear);
  screen.Line(0, top_px - 1, kBoxRight_px, top_px - 1, frame);
  screen.Line(kBoxFrameColumn_px, top_px - 1, kBoxFrameColumn_px, bottom_px, frame);
}

}  // namespace kalviro::maps
