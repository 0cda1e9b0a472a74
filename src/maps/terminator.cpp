/*
 * Draws the day/night line as single pixels that remember what they covered, and renews it a batch
 * at a time. DrawBatch and EraseBatch walk one point table with separate indexes that both start
 * at 0. On each refresh the erase must come before the draw, because the draw overwrites the saved
 * marks of its batch. Erasing does nothing until a first draw has filled the whole table.
 */
#include "maps/terminator.h"

#include "common/display_state.h"
#include "maps/map_window.h"
#include "maps/sun_marker.h"
#include "maps/map_context.h"

namespace kalviro::maps {

namespace {

// On rectangular maps each point is placed in whole map units, as the map
// itself is; the globe projects it as it stands.
TerminatorMark PlacePoint(const MapContext& map, const orbit::GroundPoint& g) {
  if (IsGlobe(map.settings.mapMode)) {
    const auto p = SkyMarkPosition(map, g.latitude_deg, g.longitude_deg);
    return p ? TerminatorMark{p->x_px, p->y_px, 0, false} : TerminatorMark{};
  }
  long long x = Nearest(g.longitude_deg * kArcminPerDegree);
  const long long y = Nearest(g.latitude_deg * kArcminPerDegree);
  // A Pacific-centred map counts longitude from 0 to 360 degrees: -170 degrees is -10200
  // arc-minutes and becomes 11400, which is 190 degrees.
  if (map.display.pacificCentred && x < 0) x += kFullCircleArcmin;
  const auto p = SkyMarkPosition(map, static_cast<double>(y) / kArcminPerDegree,
                                 static_cast<double>(x) / kArcminPerDegree);
  TerminatorMark mark;
  if (!p) return mark;
  mark.x_px = p->x_px;
  mark.y_px = p->y_px;
  mark.hidden = false;
  return mark;
}

// With 720 points, 600 steps to 660 and 660 wraps to 0. The batch size must divide the point
// count, or the last batch would run past the table.
int NextBatch(int index) {
  index += kTerminatorBatch;
  return index >= orbit::kTerminatorPoints ? 0 : index;
}

void DrawBatch(const MapContext& map) {
  TerminatorState& state = map.terminator;
  platform::Screen& screen = map.screen();
  const int colour = map.colours.Of(common::ColourRole::kYellow);
  for (int i = state.drawIndex; i < state.drawIndex + kTerminatorBatch; ++i) {
    TerminatorMark mark = PlacePoint(map, orbit::TerminatorPoint(map.sun, i));
    if (!mark.hidden) {
      // Read before set, point by point: neighbours often share a pixel, and
      // the reverse-order erase then gives the map's colour back last.
      mark.colour = screen.GetPixel(mark.x_px, mark.y_px);
      mark.kind = screen.GetPixelKind(mark.x_px, mark.y_px);
      screen.SetPixel(mark.x_px, mark.y_px, colour, platform::PixelKind::kTerminator);
    }
    // Hidden points are stored too, so that the erase skips them instead of writing back an older
    // pixel.
    state.points[static_cast<std::size_t>(i)] = mark;
  }
  state.drawIndex = NextBatch(state.drawIndex);
}

void EraseBatch(const MapContext& map) {
  TerminatorState& state = map.terminator;
  platform::Screen& screen = map.screen();
  for (int i = state.eraseIndex + kTerminatorBatch - 1; i >= state.eraseIndex; --i) {
    const TerminatorMark& mark = state.points[static_cast<std::size_t>(i)];
    if (!mark.hidden) screen.SetPixel(mark.x_px, mark.y_px, mark.colour, mark.kind);
  }
  state.eraseIndex = NextBatch(state.eraseIndex);
}

}  // namespace

void DrawTerminator(const MapContext& map, int op) {
  TerminatorState& state = map.terminator;
  if (op == kSkyMarkReset) {
    state = TerminatorState{};
    return;
  }
  if (op == kSkyMarkErase) {
    if (state.complete) EraseBatch(map);
    return;
  }
  if (op != kSkyMarkDraw) return;
  if (state.complete) {
    DrawBatch(map);
    return;
  }
  // The index is 0 both before the first batch and after the last, so the test has to follow the
  // draw.
  do {
    DrawBatch(map);
  } while (state.drawIndex != 0);
  state.complete = true;
}

void RefreshTerminatorAndSunMarker(const MapContext& map) {
  DrawTerminator(map, kSkyMarkErase);
  DrawSunMarker(map, kSkyMarkErase);
  DrawSunMarker(map, kSkyMarkDraw);
  DrawTerminator(map, kSkyMarkDraw);
}

}  // namespace kalviro::maps
