/*
 * Draws the orthographic globe, from its outline to the place names. DrawGlobe opens the map
 * files, works out the projection constants, view and grid once, and hands them to each stage in
 * turn: grid, axes, date line, grid labels, coast segments, then lakes and rivers. Curves are
 * projected point by point and go through GlobePen, which leaves out lines that end behind the
 * globe. An ENTER met in one stage reaches the later ones through abortRequest in the display
 * state. Stages that draw in window units need the globe window selected, so one that switches to
 * pixels must select it again.
 */
#include "maps/globe_map.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/display_state.h"
#include "maps/globe_busy_mark.h"
#include "maps/globe_features.h"
#include "maps/globe_file_set.h"
#include "maps/map_database_files.h"
#include "maps/map_font.h"
#include "maps/map_window.h"
#include "platform/keys.h"
#include "maps/map_context.h"

namespace kalviro::maps {

namespace {

// Colour roles of the globe.

constexpr std::uint16_t kDotted = 0x5555;
constexpr int kGridLimitArcmin = 4800;  // the grid ends at 80 degrees north and south
constexpr int kHalfCircleArcmin = 10800;
constexpr int kSegmentsPerBusyToggle = 200;
// Up to this radius every segment is read: the whole disc is in view.
constexpr int kWholeDiscRadius = 200;

// Grid labels: from this radius on, and only while the centre is at most the
// limit's latitude from the equator (nearer the pole the lines crowd together).
constexpr int kLabelRadius = 500;
constexpr double kLatitudeLabelLimit_deg = 70.0;
constexpr int kLatitudeLabelLeft_px = 15;
constexpr int kLatitudeLabelSearchLeft_px = 18;
constexpr int kLabelSearchTop_px = -100;
constexpr int kLabelSearchBottom_px = 600;
constexpr int kLabelLeftLimit_px = 15;
constexpr int kLabelRightLimit_px = 465;
constexpr int kTopLabelRow_px = 5;
constexpr int kTopLabelSearch_px = 10;
// The bottom labels sit this far above the viewport's last row (row 470 on VGA).
constexpr int kBottomLabelRise_px = 8;

double Arcmin(int arcmin) { return arcmin / 60.0; }

bool EnterPressed(const MapContext& map) { return map.platform.PollKeyNoWait() == platform::keys::kEnter; }

// A polyline in window units: each new point gets a line from the previous one
// when it is not behind the globe, and always becomes the previous point.
class GlobePen {
 public:
  GlobePen(platform::Screen& screen, int colour) : screen_(screen), colour_(colour) {}
  void MoveTo(const GlobeXY& p) { previous_ = p; }
  void LineTo(const GlobeXY& p) {
    // Only the new end is tested: a line coming from behind the globe into view is drawn, one
    // going out of view is not. A depth of exactly 0, on the limb, still counts as in view.
    if (p.depth >= 0.0) screen_.Line(previous_.gx, previous_.gy, p.gx, p.gy, colour_);
    previous_ = p;
  }

 private:
  platform::Screen& screen_;
  int colour_;
  GlobeXY previous_;
};

// Starts at longitude 0 and runs to the full circle, so the ring closes only if the step divides
// 21600 arcminutes. The steps GlobeGridFor gives, from 60 to 2400, do.
void DrawLatitudeCircle(GlobePen& pen, const GlobeView& view, int latitudeArcmin, int stepArcmin) {
  const double lat = Arcmin(latitudeArcmin);
  pen.MoveTo(GlobePoint(view, lat, 0.0));
  for (int lon = stepArcmin; lon <= kFullCircleArcmin; lon += stepArcmin) pen.LineTo(GlobePoint(view, lat, Arcmin(lon)));
}

// Runs south from the top limit. Both limits are multiples of the grid spacing and the step is the
// spacing or half of it, so the last point lies exactly on the bottom limit.
void DrawMeridian(GlobePen& pen, const GlobeView& view, const GlobeGrid& grid, int longitudeArcmin) {
  const double lon = Arcmin(longitudeArcmin);
  pen.MoveTo(GlobePoint(view, Arcmin(grid.topArcmin), lon));
  for (int lat = grid.topArcmin - grid.stepArcmin; lat >= grid.bottomArcmin; lat -= grid.stepArcmin)
    pen.LineTo(GlobePoint(view, Arcmin(lat), lon));
}

// The x radius over the y radius, in pixels, of the globe's limb.
double OutlineAspect(const GlobeConstants& k) {
  const double xScale = (kGlobeRight_px - kGlobeLeft_px) / (2.0 * kGlobeWindowHalfWidth);
  const double yScale = (k.bottomRow_px - kGlobeLeft_px) / (2.0 * k.windowHalfHeight);
  return k.aspect * yScale / xScale;
}

bool IsWhole(double value) { return std::fabs(value - std::round(value)) < 1e-6; }

std::string NumberText(double value) { return std::to_string(std::lround(value)); }

// How many search steps cover half a turn: beyond that a search goes round
// in circles.
int SearchSteps(double step_deg) { return static_cast<int>(std::ceil(180.0 / step_deg)) + 1; }

// Labels start at radius 500, so the first case applies to that radius alone; 501 to 1000 allows
// 70 degrees and larger globes 75.
double LatitudeLimitForLabels(int radius) {
  if (radius <= kLabelRadius) return 65.0;
  if (radius <= 1000) return 70.0;
  return 75.0;
}

}  // namespace

int GlobeGridSpacingArcmin(int radius, bool cga) {
  int g = 60;
  if (radius < 60)
    g = 1200;
  else if (radius < 500)
    g = 600;
  else if (radius < 1000)
    g = 300;
  else if (radius <= 2000)
    g = 120;
  return cga ? 2 * g : g;
}

GlobeGrid GlobeGridFor(int radius, bool cga, double centreLatitude_deg) {
  GlobeGrid grid;
  grid.spacingArcmin = GlobeGridSpacingArcmin(radius, cga);
  grid.stepArcmin = grid.spacingArcmin;
  // Curves get twice as many points here without more grid lines: at radius 100 without CGA the
  // lines stay 600 arcminutes apart but are drawn in steps of 300.
  if (radius >= 31 && radius <= 149) grid.stepArcmin = static_cast<int>(Nearest(grid.spacingArcmin / 2.0));
  if (radius <= 100) return grid;  // the whole disc: 80 N to 80 S
  // A centre that is not a number projects nothing; its grid limits stay defined.
  if (!std::isfinite(centreLatitude_deg)) centreLatitude_deg = 0.0;
  // The factor shrinks as the radius grows, which makes the band wider than the radius alone would
  // give: radius 600 makes f 360 and the band 25 degrees, where 9000 / 600 would be 15.
  long long f = 0;
  if (radius <= 150)
    f = Nearest(radius * 0.8);
  else if (radius <= 500)
    f = Nearest(radius * 0.7);
  else if (radius <= 1000)
    f = Nearest(radius * 0.6);
  else
    f = Nearest(radius * 0.4);
  // Half the visible band, generously, in degrees.
  const double band_deg = 9000.0 / static_cast<double>(f);
  const double g = grid.spacingArcmin;
  // Rounding to a multiple of the spacing keeps the parallels on the same latitudes wherever the
  // centre is. With radius 600, centre 60 and spacing 300 the top comes to 5700 and is cut to 4800
  // below.
  const double top = g * std::floor((band_deg + centreLatitude_deg) * 60.0 / g + 2.0);
  const double bottom = g * std::floor((centreLatitude_deg - band_deg) * 60.0 / g + 2.0);
  grid.topArcmin = static_cast<int>(std::min(top, double{kGridLimitArcmin}));
  grid.bottomArcmin = static_cast<int>(std::max(bottom, double{-kGridLimitArcmin}));
  return grid;
}

void DrawGlobeGrid(const MapContext& map, const GlobeView& view, const GlobeGrid& grid) {
  GlobePen pen(map.screen(), Colour(map, common::ColourRole::kBlue));
  if (map.settings.features.gridLines == 0) {
    DrawLatitudeCircle(pen, view, kGridLimitArcmin, grid.stepArcmin);
    DrawLatitudeCircle(pen, view, -kGridLimitArcmin, grid.stepArcmin);
    return;
  }
  const int g = grid.spacingArcmin;
  platform::Screen& screen = map.screen();
  // Every third line stays when only a coarse grid can be shown.
  const auto kind = [g](int arcmin) {
    // With a spacing of 300, lines at multiples of 900 arcminutes (15 degrees) are kGrid and the
    // two between them kFineGrid. Southern latitudes work too, since a negative multiple also
    // leaves remainder 0.
    return arcmin % (3 * g) == 0 ? platform::PixelKind::kGrid : platform::PixelKind::kFineGrid;
  };
  for (int lat = grid.topArcmin; lat >= grid.bottomArcmin; lat -= g) {
    const platform::DrawingAs line(screen, kind(lat));
    // The equator is left to DrawGlobeAxes, as are the meridians at 0 and 180 degrees, which the
    // two longitude loops step round.
    if (lat != 0) DrawLatitudeCircle(pen, view, lat, grid.stepArcmin);
  }
  for (int lon = g; lon <= kHalfCircleArcmin - g; lon += g) {
    const platform::DrawingAs line(screen, kind(lon));
    DrawMeridian(pen, view, grid, lon);
  }
  for (int lon = kHalfCircleArcmin + g; lon <= kFullCircleArcmin - g; lon += g) {
    const platform::DrawingAs line(screen, kind(lon));
    DrawMeridian(pen, view, grid, lon);
  }
}

void DrawGlobeAxes(const MapContext& map, const GlobeView& view, const GlobeGrid& grid, int colour) {
  GlobePen pen(map.screen(), colour);
  const platform::DrawingAs axes(map.screen(), platform::PixelKind::kGrid);
  DrawLatitudeCircle(pen, view, 0, grid.stepArcmin);
  DrawMeridian(pen, view, grid, 0);
  DrawMeridian(pen, view, grid, kHalfCircleArcmin);
}

void DrawDateLine(const MapContext& map, const GlobeConstants& k, const GlobeView& view) {
  struct Place {
    double latitude_deg;
    double longitude_deg;
  };
  // Between 48 N and 4.8 S the date line is the 180-degree meridian.
  static constexpr std::array<Place, 5> kNorth{{{75.5, 180.0}, {68.0, -169.0}, {65.6667, -169.0}, {53.0, 170.0}, {48.0, 180.0}}};
  static constexpr std::array<Place, 9> kSouth{{{-4.8, 180.0},
                                                {-15.0, -172.5},
                                                {-20.0, -172.5},
                                                {-25.0, -172.5},
                                                {-30.0, -172.5},
                                                {-35.0, -172.5},
                                                {-40.0, -172.5},
                                                {-44.8, -172.5},
                                                {-51.0, 180.0}}};
  // The points below are converted with GlobeToPixel, so the lines need pixel coordinates. The
  // window is selected again at the end because the coast is drawn in window units.
  SelectGlobePixels(map, k);
  platform::Screen& screen = map.screen();
  const int colour = Colour(map, common::ColourRole::kLightBlue);
  const platform::DrawingAs line(screen, platform::PixelKind::kGrid);
  const auto draw = [&](const auto& places) {
    for (std::size_t i = 1; i < places.size(); ++i) {
      const GlobeXY a = GlobePoint(view, places[i - 1].latitude_deg, places[i - 1].longitude_deg);
      const GlobeXY b = GlobePoint(view, places[i].latitude_deg, places[i].longitude_deg);
      // Both ends must be in front, so a leg that crosses the limb is left out whole.
      if (!GlobeVisible(a.depth) || !GlobeVisible(b.depth)) continue;
      const platform::PixelPoint pa = GlobeToPixel(k, a.gx, a.gy);
      const platform::PixelPoint pb = GlobeToPixel(k, b.gx, b.gy);
      screen.Line(pa.x_px, pa.y_px, pb.x_px, pb.y_px, colour, kDotted);
    }
  };
  // Two separate calls keep the gap between the lists open; one joined list would add a leg from
  // 48 N to 4.8 S.
  draw(kNorth);
  draw(kSouth);
  SelectGlobeWindow(map, k);
}

// Returns false when a key cut the labels short, true when they were finished or not called for.
// DrawGlobe goes by abortRequest instead, so a key other than ENTER drops the remaining labels but
// not the coastlines.
bool DrawGlobeGridLabels(const MapContext& map, const GlobeConstants& k, const GlobeView& view) {
  const common::DisplayState& d = map.display;
  const int radius = static_cast<int>(view.radius);
  if (map.settings.features.gridLines == 0 || radius < kLabelRadius) return true;
  const double centreLat = d.globeCentreLatitude;
  const double centreLon = d.globeCentreLongitude;
  if (std::fabs(centreLat) > LatitudeLimitForLabels(radius)) return true;

  const bool cga = map.geometry.adapterClass == common::Adapter::kCga;
  // At radius 600 without CGA the lines are 5 degrees apart, the search step is 0.625 degrees and
  // a search takes at most 289 steps.
  const double s = GlobeGridSpacingArcmin(radius, cga) / 60.0;  // degrees between grid lines
  const double e = s / 8.0;                                      // search step, degrees
  const int steps = SearchSteps(e);
  const int colour = Colour(map, common::ColourRole::kLightGrey);
  const auto pixel = [&](double lat, double lon) {
    const GlobeXY p = GlobePoint(view, lat, lon);
    return GlobeToPixel(k, p.gx, p.gy);
  };
  // A key ends the labels; an ENTER among them still stops the drawing. The
  // motion map leaves every key to its loop.
  const auto keyPressed = [&] {
    if (map.display.motionMap) return false;
    const std::string key = map.platform.PollKeyNoWait();
    if (key == platform::keys::kEnter) map.display.abortRequest = true;
    return !key.empty();
  };

  // Latitude labels at the left edge: each parallel is followed west from
  // just west of the centre until it reaches the edge.
  const double lat0 = s * std::floor(std::floor(centreLat + 0.5) / s + 0.5);
  const double lonStart = std::floor(centreLon + 0.5) - s;
  for (int i = -4; i <= 4; ++i) {
    const double lat = lat0 + i * s;
    if (std::fabs(lat) > kLatitudeLabelLimit_deg) continue;
    if (keyPressed()) return false;
    double lon = lonStart;
    for (int n = 0; n < steps; ++n, lon -= e) {
      const platform::PixelPoint p = pixel(lat, lon);
      // A parallel that leaves the searched rows before it reaches the left edge gets no label.
      if (p.y_px < kLabelSearchTop_px || p.y_px > kLabelSearchBottom_px) break;
      if (p.x_px <= kLatitudeLabelSearchLeft_px) {
        if (IsWhole(lat)) DrawMapText(map, NumberText(lat), kLatitudeLabelLeft_px, p.y_px - 3, colour);
        break;
      }
    }
  }

  // Longitude labels at the bottom edge, or at the top edge south of the
  // equator: each meridian is followed from the centre's latitude to the edge.
  const double latStart = std::floor(centreLat + 0.5);
  // The multiple of the spacing nearest to a point one spacing west of the centre. A centre at
  // -97.6 with a spacing of 5 gives -105, and the ten meridians run from -125 to -80.
  const double lon0 = s * std::floor((std::floor(centreLon + 0.5) - s) / s + 0.5);
  const bool bottom = latStart >= 0.0;
  const int row_px = bottom ? k.bottomRow_px - kBottomLabelRise_px : kTopLabelRow_px;
  for (int i = -4; i <= 5; ++i) {
    const double lon = lon0 + i * s;
    if (keyPressed()) return false;
    double lat = latStart;
    for (int n = 0; n < steps; ++n, lat += bottom ? -e : e) {
      const platform::PixelPoint p = pixel(lat, lon);
      // Not at the edge yet. Unlike the parallels this search has no early way out, so the step
      // count alone ends one that never gets there.
      if (bottom ? p.y_px < row_px : p.y_px > kTopLabelSearch_px) continue;
      // Folds the number shown into (-180, 180]: 190 becomes -170 and -180 becomes 180.
      double shown = std::fmod(lon, 360.0);
      if (shown > 180.0) shown -= 360.0;
      if (shown <= -180.0) shown += 360.0;
      if (IsWhole(lon) && p.x_px > kLabelLeftLimit_px && p.x_px < kLabelRightLimit_px)
        DrawMapText(map, NumberText(shown), p.x_px, row_px, colour);
      // Reached with or without a label: a meridian that meets the edge outside the side limits is
      // not searched further.
      break;
    }
  }
  return true;
}

void DrawGlobeSegments(const MapContext& map, const GlobeView& view, std::string_view indexBytes,
                       platform::InputFile& globeFile, int first, int last, int colour) {
  platform::Screen& screen = map.screen();
  int& errors = map.maps.globe.coastlineErrors;
  const int radius = static_cast<int>(view.radius);
  const double band_deg = 9000.0 / radius;
  const double centreLat = map.display.globeCentreLatitude;
  // In arcminutes, to compare with the latitudes of the index records: radius 600 and centre 40
  // give 15 degrees either way, 1500 to 3300.
  const double bandNorthArcmin = (centreLat + band_deg) * 60.0;
  const double bandSouthArcmin = (centreLat - band_deg) * 60.0;
  GlobePen pen(screen, colour);
  const platform::DrawingAs coast(screen, platform::PixelKind::kCoast);
  for (int record = first; record <= last; ++record) {
    // Done before the skips below, so the mark changes every 200 records however many of them are
    // left out.
    if (record % kSegmentsPerBusyToggle == 0) BusyMark(map, true);
    const std::size_t offset = static_cast<std::size_t>(record - 1) * kSegmentIndexRecordBytes;
    // A short index does not stop the drawing: each record beyond its end is counted as an error
    // and passed over.
    if (offset + kSegmentIndexRecordBytes > indexBytes.size()) {
      ++errors;
      continue;
    }
    const SegmentIndexRecord segment = DecodeSegmentIndexRecord(indexBytes.substr(offset, kSegmentIndexRecordBytes));
    if (segment.pointCount == 0) continue;  // an unused record
    if (!IsUsableSegment(segment)) {
      ++errors;
      continue;
    }
    // Latitude alone is tested, so segments on the far side are still read and projected, and
    // their lines are dropped by the pen.
    if (radius > kWholeDiscRadius &&
        (segment.northernmostLatitude < bandSouthArcmin || segment.southernmostLatitude > bandNorthArcmin))
      continue;
    const std::optional<std::vector<GlobePointRecord>> points = ReadSegmentGlobePoints(globeFile, segment);
    if (!points || points->empty()) {
      ++errors;
      continue;
    }
    const auto project = [&](const GlobePointRecord& r) {
      // As a double the scale keeps the fraction of each quotient even when the stored coordinates
      // are whole numbers.
      constexpr double kScale = kGlobeScale;
      return GlobePointOfVector(view, r.x / kScale, r.y / kScale, r.z / kScale);
    };
    const GlobeXY start = project(points->front());
    // One point makes no line for the pen, so such a segment becomes a dot, under the same depth
    // rule.
    if (points->size() == 1) {
      if (start.depth >= 0.0) screen.PSet(start.gx, start.gy, colour);
      continue;
    }
    pen.MoveTo(start);
    for (std::size_t i = 1; i < points->size(); ++i) pen.LineTo(project((*points)[i]));
  }
}

void DrawGlobe(const MapContext& map) {
  common::DisplayState& d = map.display;
  const common::DisplayFeatures& f = map.settings.features;
  // Cleared first, so that an ENTER from an earlier drawing does not cut this one short.
  d.abortRequest = false;
  // Comes before any drawing because it does not return when no set can be used.
  GlobeMapFiles files = OpenGlobeMapFiles(map);
  const GlobeConstants k = GlobeConstantsFor(map);
  const GlobeView view = GlobeViewFor(map);
  const int radius = static_cast<int>(view.radius);
  const GlobeGrid grid = GlobeGridFor(radius, map.geometry.adapterClass == common::Adapter::kCga, d.globeCentreLatitude);
  d.gridSpacingMinutes = grid.spacingArcmin;  // the panel shows it
  const bool poll = !d.motionMap;
  platform::Screen& screen = map.screen();

  SelectGlobeWindow(map, k);
  screen.Circle(0.0, 0.0, view.radius, Colour(map, common::ColourRole::kBlue), 0.0, 0.0, OutlineAspect(k));
  BusyMark(map, true);
  DrawGlobeGrid(map, view, grid);
  if (poll && EnterPressed(map)) {
    d.abortRequest = true;
  } else {
    BusyMark(map, true);
    DrawGlobeAxes(map, view, grid, Colour(map, f.gridLines != 0 ? common::ColourRole::kLightBlue : common::ColourRole::kBlue));
    DrawDateLine(map, k, view);
    DrawGlobeGridLabels(map, k, view);
    // The labels may have met an ENTER already, and then no further key is read.
    if (!d.abortRequest && poll && EnterPressed(map)) d.abortRequest = true;
    if (!d.abortRequest) {
      DrawGlobeSegments(map, view, files.indexBytes, *files.globeFile, 1, kCoastlineSegmentCount,
                        Colour(map, common::ColourRole::kCyan));
      if (poll && EnterPressed(map)) {
        d.abortRequest = true;
      } else if (IsOn(f.lakesAndRivers)) {
        // The index holds the coast first; lakes and rivers follow from the next record to the
        // last, so the same function and open file serve both.
        DrawGlobeSegments(map, view, files.indexBytes, *files.globeFile, kCoastlineSegmentCount + 1,
                          kSegmentCount, Colour(map, common::ColourRole::kLightBlue));
        if (poll && EnterPressed(map)) d.abortRequest = true;
      }
    }
  }
  files.globeFile.reset();
  // Place names come from memory and stand outside the branches above, so an ENTER does not leave
  // them out.
  if (IsOn(f.mapFeatures)) DrawGlobeFeatures(map, k, view);
  BusyMark(map, false);
  // Leaves the globe window selected for whatever is drawn next.
  SelectGlobeWindow(map, k);
}

}  // namespace kalviro::maps
