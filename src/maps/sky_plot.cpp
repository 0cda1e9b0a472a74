/*
 * Draws a polar chart of the sky in the globe's screen area, with the zenith in the middle and the
 * horizon as the outer ring, and puts movable marks on it. SkyPoint turns an elevation and azimuth
 * into screen coordinates for the rings, ticks and pass track; SkyPixel rounds them for marks and
 * text. The background has to be drawn before the marks, because DrawSkyMarks saves the pixels
 * under each mark in SkyMarksState and EraseSkyMarks writes them back. Moving a mark therefore
 * means erasing, then drawing again, without repainting the chart.
 */
#include "maps/sky_plot.h"

#include <algorithm>
#include <cmath>

#include "common/text.h"
#include "maps/map_context.h"
#include "maps/map_font.h"

namespace kalviro::maps {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRingStep_deg = 3.0;       // of azimuth along a ring
constexpr double kShortTick_deg = 2.5;      // below the horizon, every 10 degrees
constexpr double kLongTick_deg = 5.0;       // every 30 degrees
constexpr double kCompassLetter_deg = 7.0;  // where N, E, S and W stand below the horizon
constexpr int kPassMark_px = 3;             // radius of the AOS, maximum and LOS circles
constexpr int kLabelDrop_px = 2;            // a map-font glyph is 5 rows: centred on its point
constexpr int kLabelLift_px = 10;           // a roster label stands this far above its mark
constexpr int kSatelliteHalf_px = 3;
constexpr int kRotatorHalf_px = 5;
constexpr int kSunRadius_px = 4;
constexpr std::size_t kCornerTextWidth = 17;

void Polyline(platform::Screen& screen, const std::vector<SkyXY>& points, int colour) {
  // Starting at 1 leaves an empty or one-point list undrawn, with no size() - 1 that could wrap
  // round.
  for (std::size_t i = 1; i < points.size(); ++i)
    screen.Line(points[i - 1].x_px, points[i - 1].y_px, points[i].x_px, points[i].y_px, colour);
}

void Ring(const MapContext& map, const GlobeConstants& k, double elevation_deg, int colour) {
  std::vector<SkyXY> points;
  // The end value 360 is included so that the last of the 121 points falls back on the first and
  // closes the ring.
  for (double az = 0.0; az <= 360.0; az += kRingStep_deg) points.push_back(SkyPoint(k, {elevation_deg, az}));
  Polyline(map.screen(), points, colour);
}

void Ticks(const MapContext& map, const GlobeConstants& k) {
  const int colour = Colour(map, common::ColourRole::kLightBlue);
  for (int az = 0; az < 360; az += 10) {
    const SkyXY from = SkyPoint(k, {0.0, static_cast<double>(az)});
    // A negative elevation lies outside the horizon ring, so the ticks point outwards: 5 degrees
    // below it is 95/90 of the horizon radius.
    const SkyXY to = SkyPoint(k, {az % 30 == 0 ? -kLongTick_deg : -kShortTick_deg, static_cast<double>(az)});
    map.screen().Line(from.x_px, from.y_px, to.x_px, to.y_px, colour);
  }
  constexpr struct {
    const char* letter;
    double azimuth_deg;
  } kCompass[] = {{"N", 0.0}, {"E", 90.0}, {"S", 180.0}, {"W", 270.0}};
  for (const auto& c : kCompass) {
    const platform::PixelPoint p = SkyPixel(k, {-kCompassLetter_deg, c.azimuth_deg});
    DrawMapText(map, c.letter, p.x_px, p.y_px - kLabelDrop_px,
                Colour(map, c.azimuth_deg == 0.0 ? common::ColourRole::kWhite : common::ColourRole::kLightGrey));
  }
  // At 90 degrees elevation the radius is 0, so the azimuth given here has no effect.
  const SkyXY zenith = SkyPoint(k, {90.0, 0.0});
  const int blue = Colour(map, common::ColourRole::kBlue);
  map.screen().Line(zenith.x_px - 3, zenith.y_px, zenith.x_px + 3, zenith.y_px, blue);
  map.screen().Line(zenith.x_px, zenith.y_px - 3, zenith.x_px, zenith.y_px + 3, blue);
}

// A marked point of the pass with its label towards the zenith.
void PassMark(const MapContext& map, const GlobeConstants& k, const orbit::SkyAngles& at, common::ColourRole role,
              const char* label) {
  const platform::PixelPoint p = SkyPixel(k, at);
  const int colour = Colour(map, role);
  map.screen().Circle(p.x_px, p.y_px, kPassMark_px, colour);
  // The label sits 8 degrees nearer the zenith than its mark. Without the limit of 90, a maximum
  // at 85 degrees would give 93, a negative radius, and the label would land on the opposite side
  // of the zenith.
  const orbit::SkyAngles inward{std::min(90.0, at.elevation_deg + 8.0), at.azimuth_deg};
  const platform::PixelPoint l = SkyPixel(k, inward);
  DrawMapText(map, label, l.x_px, l.y_px - kLabelDrop_px, colour);
}

// Text rows of the area's corners: two under the top row of notes, and the
// last two wholly inside the area.
struct CornerRows {
  int top = 3;
  int bottom = 24;
};
CornerRows CornerRowsFor(const MapContext& map, const GlobeConstants& k) {
  // A cell height of 0 would divide by zero, hence the minimum of 1.
  const int cell = std::max(1, map.screen().Mode().cellHeightPx);
  // Counts the whole text rows that fit in the area; a bottom row of 349 with 14-pixel cells gives
  // 350 / 14 = 25. The minimum of 5 keeps the first of the three time rows, bottom - 2, from
  // rising above row 3.
  return {3, std::max(5, (k.bottomRow_px + 1) / cell)};
}

void CornerText(const MapContext& map, int row, common::ColourRole role, const std::string& text) {
  map.screen().Locate(row, 2);
  // The cut is made in bytes, so a long satellite name or note cannot run on into the chart.
  PrintRole(map, role, text.substr(0, std::min(text.size(), kCornerTextWidth)));
}

// The satellite's name and what the pass is at the top left; the times (UTC)
// at the bottom left, where the horizon leaves room for them on every
// adapter, the maximum on the last row with the most room. The right side
// stays clear: a terminal may put the panel there.
void PassTexts(const MapContext& map, const GlobeConstants& k, const SkyTrack& track) {
  const CornerRows rows = CornerRowsFor(map, k);
  if (!track.satelliteName.empty()) CornerText(map, rows.top, common::ColourRole::kYellow, common::TrimRight(track.satelliteName));
  if (!track.note.empty()) CornerText(map, rows.top + 1, common::ColourRole::kLightGrey, track.note);
  // Without a pass the name and note still appear, but the times and the maximum do not.
  if (!track.present) return;
  CornerText(map, rows.bottom - 2, common::ColourRole::kLightGreen, "AOS " + track.aosTime);
  CornerText(map, rows.bottom - 1, common::ColourRole::kLightRed, "LOS " + track.losTime);
  CornerText(map, rows.bottom, common::ColourRole::kYellow,
             "MAX " + track.maxTime + " " + std::to_string(std::lround(track.max.elevation_deg)) + "°");
}

// The block a mark covers, inside the area.
platform::PixelBlock SaveBlock(const MapContext& map, const GlobeConstants& k, int x1, int y1, int x2, int y2) {
  // Clips the block to the globe area, whose left limit also serves as its top. The corners are
  // inclusive.
  x1 = std::max(x1, kGlobeLeft_px);
  y1 = std::max(y1, kGlobeLeft_px);
  x2 = std::min(x2, kGlobeRight_px);
  y2 = std::min(y2, k.bottomRow_px);
  // A mark wholly outside the area gives an empty block. It is still stored, and EraseSkyMarks
  // passes over it.
  if (x2 < x1 || y2 < y1) return {};
  return map.screen().GetBlock(x1, y1, x2, y2);
}

// In each case the block is saved before the first pixel is drawn; otherwise the mark would be
// saved with its own background and stay on the screen after an erase. The saved block has to
// cover all that the case draws, so a change to a mark's size or label position must change the
// block too.
void DrawMark(const MapContext& map, const GlobeConstants& k, SkyMarksState& state, const SkyMark& mark) {
  const platform::PixelPoint p = SkyPixel(k, mark.direction);
  platform::Screen& screen = map.screen();
  const int colour = Colour(map, mark.role);
  switch (mark.kind) {
    case SkyMarkKind::satellite: {
      const int h = kSatelliteHalf_px;
      state.saved.push_back(SaveBlock(map, k, p.x_px - h, p.y_px - h, p.x_px + h, p.y_px + h));
      // The fill covers the inner 5 x 5 pixels and the white box the ring around them, together
      // the 7 x 7 pixels saved above.
      screen.FilledBox(p.x_px - h + 1, p.y_px - h + 1, p.x_px + h - 1, p.y_px + h - 1, colour);
      screen.Box(p.x_px - h, p.y_px - h, p.x_px + h, p.y_px + h, Colour(map, common::ColourRole::kWhite));
      break;
    }
    case SkyMarkKind::roster: {
      const std::string label = common::TrimRight(mark.label);
      // Allows 5 pixels on each side of the centre per character, so a three-letter label saves 15
      // each way. The minimum of 3 still covers the circle of radius 2 when the label is empty.
      const int half = std::max(3, 5 * static_cast<int>(label.size()));
      state.saved.push_back(SaveBlock(map, k, p.x_px - half, p.y_px - kLabelLift_px, p.x_px + half, p.y_px + 3));
      screen.Circle(p.x_px, p.y_px, 2, colour);
      screen.PSet(p.x_px, p.y_px, colour);
      DrawMapText(map, label, p.x_px, p.y_px - kLabelLift_px, colour);
      break;
    }
    case SkyMarkKind::rotator: {
      const int h = kRotatorHalf_px;
      state.saved.push_back(SaveBlock(map, k, p.x_px - h, p.y_px - h, p.x_px + h, p.y_px + h));
      screen.Line(p.x_px - h, p.y_px, p.x_px + h, p.y_px, colour);
      screen.Line(p.x_px, p.y_px - h, p.x_px, p.y_px + h, colour);
      break;
    }
    case SkyMarkKind::sun: {
      const int r = kSunRadius_px;
      state.saved.push_back(SaveBlock(map, k, p.x_px - r, p.y_px - r, p.x_px + r, p.y_px + r));
      // Concentric circles of radius 1 to 4 build up the disc, and the PSet after them adds the
      // centre point.
      for (int ring = 1; ring <= r; ++ring) screen.Circle(p.x_px, p.y_px, ring, colour);
      screen.PSet(p.x_px, p.y_px, colour);
      break;
    }
  }
}

}  // namespace

// The distance from the centre falls linearly with elevation: 0 degrees gives the full horizon
// radius, 60 degrees a third of it and 90 degrees the centre. Azimuth runs clockwise from north at
// the top, with east on the right. Only the vertical part is multiplied by the adapter's aspect.
// The result keeps its fractions.
SkyXY SkyPoint(const GlobeConstants& k, const orbit::SkyAngles& direction) {
  const double r = kSkyHorizonRadius * (90.0 - direction.elevation_deg) / 90.0;
  const double az = direction.azimuth_deg * kDegToRad;
  const double gx = r * std::sin(az);
  const double gy = r * std::cos(az) * k.aspect;
  return {(gx + 111.0) * k.kx, (k.ky0 - gy) * k.ky};
}

// Adding 0.5 and taking the floor rounds halves upwards on both sides of zero, where a plain cast
// would pull negative coordinates towards 0.
platform::PixelPoint SkyPixel(const GlobeConstants& k, const orbit::SkyAngles& direction) {
  const SkyXY p = SkyPoint(k, direction);
  return {static_cast<int>(std::floor(p.x_px + 0.5)), static_cast<int>(std::floor(p.y_px + 0.5))};
}

// Later layers cover earlier ones: the cleared area, rings, ticks, pass track, pass marks, then
// the corner texts. SkyMarksState is not touched here, so blocks saved before this call no longer
// match the picture and must not be put back afterwards.
void DrawSkyBackground(const MapContext& map, const SkyTrack& track) {
  const GlobeConstants k = GlobeConstantsFor(map);
  platform::Screen& screen = map.screen();
  SelectGlobePixels(map, k);
  screen.FilledBox(kGlobeLeft_px, kGlobeLeft_px, kGlobeRight_px, k.bottomRow_px, 0);
  Ring(map, k, 60.0, Colour(map, common::ColourRole::kBlue));
  Ring(map, k, 30.0, Colour(map, common::ColourRole::kBlue));
  Ring(map, k, 0.0, Colour(map, common::ColourRole::kLightBlue));
  Ticks(map, k);
  if (track.present) {
    std::vector<SkyXY> path;
    for (const orbit::SkyAngles& a : track.path) path.push_back(SkyPoint(k, a));
    Polyline(screen, path, Colour(map, common::ColourRole::kLightCyan));
    PassMark(map, k, track.aos, common::ColourRole::kLightGreen, "AOS");
    PassMark(map, k, track.max, common::ColourRole::kYellow, "MAX");
    PassMark(map, k, track.los, common::ColourRole::kLightRed, "LOS");
  }
  PassTexts(map, k, track);
}

// Goes backwards because marks may overlap: a later block can contain pixels of an earlier mark,
// and only the earliest block holds the plain background. Clearing the list makes a second call do
// nothing.
void EraseSkyMarks(const MapContext& map, SkyMarksState& state) {
  for (auto block = state.saved.rbegin(); block != state.saved.rend(); ++block)
    if (!block->pixels.empty()) map.screen().PutBlock(*block);
  state.saved.clear();
}

// New blocks are added to those already in the state, so marks drawn earlier stay on the screen
// until EraseSkyMarks is called. A mark exactly on the horizon is drawn; one below it, or with an
// elevation that is not a number, is left out and saves nothing.
void DrawSkyMarks(const MapContext& map, SkyMarksState& state, const std::vector<SkyMark>& marks) {
  const GlobeConstants k = GlobeConstantsFor(map);
  SelectGlobePixels(map, k);
  for (const SkyMark& mark : marks)
    if (mark.direction.elevation_deg >= 0.0) DrawMark(map, k, state, mark);
}

}  // namespace kalviro::maps
