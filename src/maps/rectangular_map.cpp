#include "maps/rectangular_map.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "common/display_state.h"
#include "maps/map_database_files.h"
#include "maps/map_file_set.h"
#include "maps/map_font.h"
#include "maps/map_header.h"
#include "maps/map_window.h"
#include "platform/keys.h"
#include "maps/map_context.h"

namespace kalviro::maps {

namespace {

// Colour roles of the map.

// Line patterns on the two-colour adapters, where solid blue grid lines would
// look like coastlines.
constexpr std::uint16_t kSolid = 0xFFFF;
constexpr std::uint16_t kLatitudeDotted = 0x0003;
constexpr std::uint16_t kLongitudeDashed = 0x3333;

constexpr int kLatitudeStepArcmin = 600;
constexpr int kCoarseGridArcmin = 1800;
constexpr int kLatitudeGridLimitArcmin = 4800;
// Two neighbouring points further apart than this in x are taken to cross the
// seam of the map coordinates (the date line, or Greenwich on a Pacific map).
constexpr int kSeamJumpArcmin = 8000;
// Polling the keyboard waits for nothing, but lets the frontend present the
// screen, which costs more than drawing a segment; every 16th segment of a
// pass is often enough for an ENTER to stop the drawing at once.
constexpr int kSegmentsPerKeyPoll = 16;

// Every 30 degrees the grid stays when only a coarse one can be shown.
platform::PixelKind GridKind(int arcmin) {
  return arcmin % kCoarseGridArcmin == 0 ? platform::PixelKind::kGrid : platform::PixelKind::kFineGrid;
}

int LongitudeSpacingArcmin(const MapContext& map) {
  if (!IsCentredMap(map.settings.mapMode)) return 1800;
  const int h = map.settings.zoomHalfHeight;
  if (h <= 675) return 600;
  if (h <= 1125) return 1200;
  return 1800;
}

// The tens digit followed by a "0" ("80", "-30"), at the left edge.
void DrawLatitudeLabel(const MapContext& map, int y, int colour) {
  const int py = MapToPixel(map, y / static_cast<double>(kArcminPerDegree), 0.0).y_px - 2;
  int px = 4;
  if (y < 0) {
    DrawGlyph(map, kGlyphMinus, 2, py, colour);
    px = 10;
  }
  DrawGlyph(map, std::abs(y) / kLatitudeStepArcmin, px, py, colour);
  DrawGlyph(map, 0, px + 10, py, colour);
}

void DrawLongitudeLabel(const MapContext& map, int x, int labelRow_px, int colour) {
  long long g = Nearest(std::abs(x) / static_cast<double>(kArcminPerDegree));
  if (g > 180) g = std::llabs(g - 360);
  int pxs = MapToPixel(map, 0.0, x / static_cast<double>(kArcminPerDegree)).x_px - (g >= 100 ? 14 : 9);
  if (pxs <= 0 || pxs >= 610) return;
  // West longitudes: below 0 on an Atlantic map, beyond 180 degrees on a Pacific one.
  if (x < 0 || x > kLongitudeLimitArcmin) DrawGlyph(map, kGlyphMinus, pxs - 8, labelRow_px, colour);
  if (g >= 100) {
    DrawGlyph(map, static_cast<int>(g / 100), pxs, labelRow_px, colour);
    pxs += 10;
  }
  DrawGlyph(map, static_cast<int>(g / 10 % 10), pxs, labelRow_px, colour);
  DrawGlyph(map, static_cast<int>(g % 10), pxs + 10, labelRow_px, colour);
}

std::optional<SegmentIndexRecord> IndexRecordAt(std::string_view indexBytes, int recordNumber) {
  const std::size_t offset = static_cast<std::size_t>(recordNumber - 1) * kSegmentIndexRecordBytes;
  if (offset + kSegmentIndexRecordBytes > indexBytes.size()) return std::nullopt;
  SegmentIndexRecord record = DecodeSegmentIndexRecord(indexBytes.substr(offset, kSegmentIndexRecordBytes));
  if (!IsUsableSegment(record)) return std::nullopt;
  return record;
}

struct MapPoint {
  int x = 0;
  int y = 0;
};

std::optional<MapPoint> PointAt(std::string_view pointBytes, std::int64_t recordNumber, bool pacificCentred) {
  if (recordNumber < 1) return std::nullopt;
  const std::uint64_t offset = static_cast<std::uint64_t>(recordNumber - 1) * kPointRecordBytes;
  if (offset + kPointRecordBytes > pointBytes.size()) return std::nullopt;
  const PointRecord record = DecodePointRecord(pointBytes.substr(static_cast<std::size_t>(offset), kPointRecordBytes));
  if (!IsValidPoint(record)) return std::nullopt;
  MapPoint p{record.longitude, record.latitude};
  if (pacificCentred && p.x < 0) p.x += kFullCircleArcmin;
  return p;
}

// A line from P to Q that jumps across the seam of the map coordinates is drawn
// as two pieces, P to the seam and the seam on the other side to Q, meeting the
// seam at the latitude where the segment really crosses it.
void DrawAcrossSeam(platform::Screen& screen, MapPoint p, MapPoint q, bool pacificCentred, int colour) {
  const double seamEast = pacificCentred ? kFullCircleArcmin : kLongitudeLimitArcmin;
  const double seamWest = seamEast - kFullCircleArcmin;
  const bool eastward = q.x < p.x;
  const double toSeam = eastward ? seamEast - p.x : p.x - seamWest;
  const double fromSeam = eastward ? q.x - seamWest : seamEast - q.x;
  const double run = toSeam + fromSeam;
  const double crossingY = run > 0.0 ? p.y + toSeam * (q.y - p.y) / run : p.y;
  const double leave = eastward ? seamEast : seamWest;
  const double enter = eastward ? seamWest : seamEast;
  screen.Line(p.x, p.y, leave, crossingY, colour);
  screen.Line(enter, crossingY, q.x, q.y, colour);
}

void DrawSegment(const MapContext& map, const SegmentIndexRecord& segment, std::string_view pointBytes,
                 int colour) {
  platform::Screen& screen = map.screen();
  const bool pacific = map.display.pacificCentred;
  std::optional<MapPoint> p;
  for (int i = 0; i < segment.pointCount; ++i) {
    // A point that cannot be read is left out; the line goes on from the last good one.
    const std::optional<MapPoint> q = PointAt(pointBytes, std::int64_t{segment.firstPoint} + i, pacific);
    if (!q) continue;
    if (!p) {
      p = q;
      if (segment.pointCount == 1) screen.PSet(p->x, p->y, colour);
      continue;
    }
    if (std::abs(p->x - q->x) < kSeamJumpArcmin)
      screen.Line(p->x, p->y, q->x, q->y, colour);
    else
      DrawAcrossSeam(screen, *p, *q, pacific, colour);
    p = q;
  }
}

// One pass over the records first..last; false when ENTER stopped it.
bool DrawSegmentPass(const MapContext& map, std::string_view indexBytes, std::string_view pointBytes, int first,
                     int last, int colour) {
  const MapWindow& w = map.maps.window;
  const bool poll = !map.display.motionMap;
  for (int record = first; record <= last; ++record) {
    if (poll && (record - first) % kSegmentsPerKeyPoll == 0 &&
        map.platform.PollKeyNoWait() == platform::keys::kEnter) {
      map.display.abortRequest = true;
      return false;
    }
    const std::optional<SegmentIndexRecord> segment = IndexRecordAt(indexBytes, record);
    if (!segment) continue;
    // Wholly north or south of the window: no point is read. There is no
    // longitude test; the viewport clips the rest.
    if (segment->northernmostLatitude < w.ymin || segment->southernmostLatitude > w.ymax) continue;
    DrawSegment(map, *segment, pointBytes, colour);
  }
  return true;
}

}  // namespace

void DrawMapGrid(const MapContext& map) {
  platform::Screen& screen = map.screen();
  const MapWindow w = map.maps.window;
  const bool pacific = map.display.pacificCentred;
  const bool labels = MapFontLabels(map);
  const int labelRow_px = 2 * map.geometry.mapHalfHeight - 8;
  const int gridColour = Colour(map, common::ColourRole::kBlue);
  const int labelColour = Colour(map, common::ColourRole::kLightGrey);

  if (map.settings.features.gridLines != 0) {
    const std::uint16_t latitudeStyle = labels ? kSolid : kLatitudeDotted;
    const std::uint16_t longitudeStyle = labels ? kSolid : kLongitudeDashed;
    for (int y = kLatitudeGridLimitArcmin; y >= -kLatitudeGridLimitArcmin; y -= kLatitudeStepArcmin) {
      const platform::DrawingAs grid(screen, GridKind(y));
      if (w.ymin <= y && y <= w.ymax) screen.Line(w.xmin, y, w.xmax, y, gridColour, latitudeStyle);
    }
    const int s = LongitudeSpacingArcmin(map);
    const int firstX = pacific ? s : s - kLongitudeLimitArcmin;
    const int lastX = pacific ? kFullCircleArcmin - s : kLongitudeLimitArcmin - s;
    for (int x = firstX; x <= lastX; x += s) {
      const platform::DrawingAs grid(screen, GridKind(x));
      if (w.xmin <= x && x <= w.xmax) screen.Line(x, w.ymax, x, w.ymin, gridColour, longitudeStyle);
    }
    if (labels) {
      for (int y = kLatitudeGridLimitArcmin; y >= -kLatitudeGridLimitArcmin; y -= kLatitudeStepArcmin)
        if (y != 0 && w.ymin <= y && y <= w.ymax) DrawLatitudeLabel(map, y, labelColour);
      for (int x = firstX; x <= lastX; x += s)
        if (x != 0 && w.xmin <= x && x <= w.xmax) DrawLongitudeLabel(map, x, labelRow_px, labelColour);
    }
  }

  const platform::DrawingAs axes(screen, platform::PixelKind::kGrid);
  const int equatorColour = Colour(map, common::ColourRole::kLightBlue);
  const int zeroColour = Colour(map, common::ColourRole::kWhite);
  if (w.ymin <= 0 && 0 <= w.ymax) {
    screen.Line(w.xmin, 0, w.xmax, 0, equatorColour);
    if (labels) DrawGlyph(map, 0, 4, MapToPixel(map, 0.0, 0.0).y_px - 2, zeroColour);
  }
  if (pacific) {
    // The 180-degree meridian of a Pacific map carries no label.
    if (w.xmin <= kLongitudeLimitArcmin && w.xmax > kLongitudeLimitArcmin - 1)
      screen.Line(kLongitudeLimitArcmin, w.ymax, kLongitudeLimitArcmin, w.ymin, equatorColour);
  } else if (w.xmin <= 0 && 0 <= w.xmax) {
    screen.Line(0, w.ymax, 0, w.ymin, equatorColour);
    const int px = MapToPixel(map, 0.0, 0.0).x_px;
    if (labels && px > 5 && px < 635) DrawGlyph(map, 0, px - 3, labelRow_px, zeroColour);
  }
}

bool DrawMapSegments(const MapContext& map, std::string_view indexBytes, std::string_view pointBytes) {
  const platform::DrawingAs coast(map.screen(), platform::PixelKind::kCoast);
  if (!DrawSegmentPass(map, indexBytes, pointBytes, 1, kCoastlineSegmentCount, Colour(map, common::ColourRole::kCyan)))
    return false;
  // Lakes and rivers would only clutter the world map.
  if (IsOn(map.settings.features.lakesAndRivers) && map.settings.mapMode != common::MapMode::kWorld)
    return DrawSegmentPass(map, indexBytes, pointBytes, kCoastlineSegmentCount + 1, kSegmentCount,
                           Colour(map, common::ColourRole::kLightBlue));
  return true;
}

void DrawRectangularMap(const MapContext& map) {
  if (IsGlobe(map.settings.mapMode)) return;
  const RectangularMapFiles files = OpenRectangularMapFiles(map);
  ClearScreen(map);
  SelectMapWindow(map);
  map.display.abortRequest = false;
  DrawMapHeader(map);
  DrawMapGrid(map);
  // The header again, on top of the coastlines, unless ENTER stopped the drawing.
  if (DrawMapSegments(map, files.indexBytes, files.pointBytes)) DrawMapHeader(map);
  LeaveMapWindow(map);
}

}  // namespace kalviro::maps
