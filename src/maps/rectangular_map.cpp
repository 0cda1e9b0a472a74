#include "maps/rectangular_map.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "display/display_state.h"
#include "maps/map_database_files.h"
#include "maps/map_file_set.h"
#include "maps/map_font.h"
#include "maps/map_header.h"
#include "maps/map_window.h"
#include "platform/keys.h"
#include "shell/console.h"
#include "shell/program.h"

namespace kalviro::maps {

namespace {

// Colour roles of the map.

// Line patterns on the two-colour adapters, where solid blue grid lines would
// look like coastlines.
constexpr std::uint16_t kSolid = 0xFFFF;
constexpr std::uint16_t kLatitudeDotted = 0x0003;
constexpr std::uint16_t kLongitudeDashed = 0x3333;

constexpr int kLatitudeStepArcmin = 600;
constexpr int kLatitudeGridLimitArcmin = 4800;
// Two neighbouring points further apart than this in x are taken to cross the
// seam of the map coordinates (the date line, or Greenwich on a Pacific map).
constexpr int kSeamJumpArcmin = 8000;
// Polling the keyboard waits for nothing, but lets the frontend present the
// screen, which costs more than drawing a segment; every 16th segment of a
// pass is often enough for an ENTER to stop the drawing at once.
constexpr int kSegmentsPerKeyPoll = 16;

int Colour(const shell::Program& program, ColourRole role) { return program.colours.Of(role); }

int LongitudeSpacingArcmin(const shell::Program& program) {
  if (!IsCentredMap(program.settings.mapMode)) return 1800;
  const int h = program.settings.zoomHalfHeight;
  if (h <= 675) return 600;
  if (h <= 1125) return 1200;
  return 1800;
}

// The tens digit followed by a "0" ("80", "-30"), at the left edge.
void DrawLatitudeLabel(shell::Program& program, int y, int colour) {
  const int py = MapToPixel(program, y / static_cast<double>(kArcminPerDegree), 0.0).y_px - 2;
  int px = 4;
  if (y < 0) {
    DrawGlyph(program, kGlyphMinus, 2, py, colour);
    px = 10;
  }
  DrawGlyph(program, std::abs(y) / kLatitudeStepArcmin, px, py, colour);
  DrawGlyph(program, 0, px + 10, py, colour);
}

void DrawLongitudeLabel(shell::Program& program, int x, int labelRow_px, int colour) {
  long long g = Nearest(std::abs(x) / static_cast<double>(kArcminPerDegree));
  if (g > 180) g = std::llabs(g - 360);
  int pxs = MapToPixel(program, 0.0, x / static_cast<double>(kArcminPerDegree)).x_px - (g >= 100 ? 14 : 9);
  if (pxs <= 0 || pxs >= 610) return;
  // West longitudes: below 0 on an Atlantic map, beyond 180 degrees on a Pacific one.
  if (x < 0 || x > kLongitudeLimitArcmin) DrawGlyph(program, kGlyphMinus, pxs - 8, labelRow_px, colour);
  if (g >= 100) {
    DrawGlyph(program, static_cast<int>(g / 100), pxs, labelRow_px, colour);
    pxs += 10;
  }
  DrawGlyph(program, static_cast<int>(g / 10 % 10), pxs, labelRow_px, colour);
  DrawGlyph(program, static_cast<int>(g % 10), pxs + 10, labelRow_px, colour);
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

void DrawSegment(shell::Program& program, const SegmentIndexRecord& segment, std::string_view pointBytes,
                 int colour) {
  platform::Screen& screen = program.screen();
  const bool pacific = program.display.pacificCentred;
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
bool DrawSegmentPass(shell::Program& program, std::string_view indexBytes, std::string_view pointBytes, int first,
                     int last, int colour) {
  const MapWindow& w = program.maps.window;
  const bool poll = !program.display.motionMap;
  for (int record = first; record <= last; ++record) {
    if (poll && (record - first) % kSegmentsPerKeyPoll == 0 &&
        program.platform.PollKeyNoWait() == platform::keys::kEnter) {
      program.display.abortRequest = true;
      return false;
    }
    const std::optional<SegmentIndexRecord> segment = IndexRecordAt(indexBytes, record);
    if (!segment) continue;
    // Wholly north or south of the window: no point is read. There is no
    // longitude test; the viewport clips the rest.
    if (segment->northernmostLatitude < w.ymin || segment->southernmostLatitude > w.ymax) continue;
    DrawSegment(program, *segment, pointBytes, colour);
  }
  return true;
}

}  // namespace

void DrawMapGrid(shell::Program& program) {
  platform::Screen& screen = program.screen();
  const MapWindow w = program.maps.window;
  const bool pacific = program.display.pacificCentred;
  const bool labels = MapFontLabels(program);
  const int labelRow_px = 2 * program.geometry.mapHalfHeight - 8;
  const int gridColour = Colour(program, ColourRole::kBlue);
  const int labelColour = Colour(program, ColourRole::kLightGrey);

  if (program.settings.features.gridLines != 0) {
    const std::uint16_t latitudeStyle = labels ? kSolid : kLatitudeDotted;
    const std::uint16_t longitudeStyle = labels ? kSolid : kLongitudeDashed;
    for (int y = kLatitudeGridLimitArcmin; y >= -kLatitudeGridLimitArcmin; y -= kLatitudeStepArcmin)
      if (w.ymin <= y && y <= w.ymax) screen.Line(w.xmin, y, w.xmax, y, gridColour, latitudeStyle);
    const int s = LongitudeSpacingArcmin(program);
    const int firstX = pacific ? s : s - kLongitudeLimitArcmin;
    const int lastX = pacific ? kFullCircleArcmin - s : kLongitudeLimitArcmin - s;
    for (int x = firstX; x <= lastX; x += s)
      if (w.xmin <= x && x <= w.xmax) screen.Line(x, w.ymax, x, w.ymin, gridColour, longitudeStyle);
    if (labels) {
      for (int y = kLatitudeGridLimitArcmin; y >= -kLatitudeGridLimitArcmin; y -= kLatitudeStepArcmin)
        if (y != 0 && w.ymin <= y && y <= w.ymax) DrawLatitudeLabel(program, y, labelColour);
      for (int x = firstX; x <= lastX; x += s)
        if (x != 0 && w.xmin <= x && x <= w.xmax) DrawLongitudeLabel(program, x, labelRow_px, labelColour);
    }
  }

  const int equatorColour = Colour(program, ColourRole::kLightBlue);
  const int zeroColour = Colour(program, ColourRole::kWhite);
  if (w.ymin <= 0 && 0 <= w.ymax) {
    screen.Line(w.xmin, 0, w.xmax, 0, equatorColour);
    if (labels) DrawGlyph(program, 0, 4, MapToPixel(program, 0.0, 0.0).y_px - 2, zeroColour);
  }
  if (pacific) {
    // The 180-degree meridian of a Pacific map carries no label.
    if (w.xmin <= kLongitudeLimitArcmin && w.xmax > kLongitudeLimitArcmin - 1)
      screen.Line(kLongitudeLimitArcmin, w.ymax, kLongitudeLimitArcmin, w.ymin, equatorColour);
  } else if (w.xmin <= 0 && 0 <= w.xmax) {
    screen.Line(0, w.ymax, 0, w.ymin, equatorColour);
    const int px = MapToPixel(program, 0.0, 0.0).x_px;
    if (labels && px > 5 && px < 635) DrawGlyph(program, 0, px - 3, labelRow_px, zeroColour);
  }
}

bool DrawMapSegments(shell::Program& program, std::string_view indexBytes, std::string_view pointBytes) {
  if (!DrawSegmentPass(program, indexBytes, pointBytes, 1, kCoastlineSegmentCount, Colour(program, ColourRole::kCyan)))
    return false;
  // Lakes and rivers would only clutter the world map.
  if (IsOn(program.settings.features.lakesAndRivers) && program.settings.mapMode != MapMode::kWorld)
    return DrawSegmentPass(program, indexBytes, pointBytes, kCoastlineSegmentCount + 1, kSegmentCount,
                           Colour(program, ColourRole::kLightBlue));
  return true;
}

void DrawRectangularMap(shell::Program& program) {
  if (IsGlobe(program.settings.mapMode)) return;
  const RectangularMapFiles files = OpenRectangularMapFiles(program);
  shell::ClearScreen(program);
  SelectMapWindow(program);
  program.display.abortRequest = false;
  DrawMapHeader(program);
  DrawMapGrid(program);
  // The header again, on top of the coastlines, unless ENTER stopped the drawing.
  if (DrawMapSegments(program, files.indexBytes, files.pointBytes)) DrawMapHeader(program);
  LeaveMapWindow(program);
}

}  // namespace kalviro::maps
