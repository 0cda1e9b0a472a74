#include "maps/ground_track.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "common/display_state.h"
#include "maps/globe_busy_mark.h"
#include "maps/globe_projection.h"
#include "maps/map_window.h"
#include "maps/track_state.h"
#include "orbit/sgp4.h"
#include "orbit/visibility_events.h"
#include "maps/map_context.h"

namespace kalviro::maps {

namespace {
constexpr int kMinutesBack = 90;
constexpr double kSecondsPerMinute = 60.0;
constexpr int kFirstEventMinute = 89;
// Dots of the first minutes are drawn in the past colour from the start: they
// lie behind the satellite when the map appears.
constexpr int kFirstFutureDotMinute = 92;
constexpr int kLastDotMinute = kKeptMinutesEnd - 1;
// A step this wide in x between two minutes is the track crossing the map's
// seam, not a line across the map.
constexpr int kSeamJump_px = 300;
constexpr int kScreenWidth_px = 640;
// The motion map's busy mark blinks while the globe's track is computed.
constexpr int kBusyMarkMinutes = 100;
// How far the world and the quadrant maps put one turn of longitude apart.
constexpr int kWorldTurn_px = 640;
constexpr int kQuadrantTurn_px = 1280;

struct TrackStyle {
  bool lines = false;
  bool dots = false;
  std::optional<common::ColourRole> futureDotRole;
};

TrackStyle StyleFor(int groundTrack) {
  switch (groundTrack) {
    case 1: return {false, true, common::ColourRole::kLightGreen};
    case 2: return {true, false, std::nullopt};
    case 3: return {true, true, common::ColourRole::kYellow};
    default: return {};
  }
}

// Colour role of the dots drawn at a minute; none when there are none.
std::optional<common::ColourRole> DotRole(const TrackStyle& style, int minute) {
  if (!style.dots) return std::nullopt;
  return minute < kFirstFutureDotMinute ? common::ColourRole::kLightRed : style.futureDotRole;
}

bool IsKeptMinute(int minute) { return minute >= kFirstKeptMinute && minute < kKeptMinutesEnd; }

struct TrackPass {
  const MapContext& map;
  const TrackEventMinute& eventMinute;
  TrackStyle style;
  double firstMinuteTime = 0.0;
  int eventStep = 2;

  TrackPass(const MapContext& mapIn, double displayTime, const TrackEventMinute& eventMinuteIn, bool onGlobe)
      : map(mapIn),
        eventMinute(eventMinuteIn),
        style(StyleFor(mapIn.settings.features.groundTrack)),
        firstMinuteTime(kSecondsPerMinute * std::trunc(displayTime / kSecondsPerMinute - kMinutesBack)),
        eventStep(TrackEventStep(mapIn)) {
    map.tracks.track = TrackTable{};
    map.tracks.track.onGlobe = onGlobe;
  }

  double TimeOf(int minute) const { return firstMinuteTime + kSecondsPerMinute * minute; }

  // Whether a minute without a point breaks the track: a failed propagation
  // does, a skipped event minute from 360 on leaves its gap bridged.
  bool Breaks(int minute) const { return minute < kKeptMinutesEnd || minute % eventStep != 0; }

  // Propagates to the minute and runs its event checks. The sub-satellite
  // point, or nothing when the minute is not drawn: an event minute from 360
  // on, or a time the model cannot reach (the track then breaks there).
  std::optional<std::pair<double, double>> Minute(int minute) {
    const double t = TimeOf(minute);
    const bool ok = orbit::Propagate(map.elementSet, map.propagator, t, map.orbitState) ==
                    orbit::PropagateResult::ok;
    const double latitude = map.orbitState.latitude;
    const double longitude = map.orbitState.longitude;
    if (minute >= kFirstEventMinute && minute % eventStep == 0) {
      if (ok && eventMinute) eventMinute(minute, t);
      if (minute >= kKeptMinutesEnd) return std::nullopt;
    }
    if (!ok) return std::nullopt;
    return std::pair{latitude, longitude};
  }

  void Dot(double x, double y, std::optional<common::ColourRole> role) {
    if (!role) return;
    const platform::DrawingAs track(map.screen(), platform::PixelKind::kTrack);
    map.screen().PSet(x, y, Colour(map, *role));
  }

  void Line(double x1, double y1, double x2, double y2) {
    const platform::DrawingAs track(map.screen(), platform::PixelKind::kTrack);
    map.screen().Line(x1, y1, x2, y2, Colour(map, common::ColourRole::kGreen));
  }

  void Keep(int minute, double x, double y, std::optional<common::ColourRole> role) {
    TrackPoint& point = map.tracks.track.points[static_cast<std::size_t>(minute)];
    const platform::Screen& screen = map.screen();
    point.x = static_cast<float>(x);
    point.y = static_cast<float>(y);
    point.dotRole = role;
    point.time = TimeOf(minute);
    const platform::PixelPoint pixel = screen.WorldToPixel(x, y);
    point.pixelX_px = pixel.x_px;
    point.pixelY_px = pixel.y_px;
    point.onScreen = screen.Point(x, y) >= 0;
  }
};

// Plots a recoloured dot. Where the spacecraft circle covers the pixel, the
// colour goes into the circle's saved picture instead, so the circle stays
// whole and erasing it shows the new colour rather than the old one.
void PlotUnderCircle(const MapContext& map, int x_px, int y_px, int colour) {
  SpacecraftCircleState& circle = map.tracks.spacecraftCircle;
  if (circle.drawn) {
    // The first saving of a pixel is the one written back last.
    for (int i = 0; i < circle.count; ++i) {
      CirclePixel& saved = circle.saved[static_cast<std::size_t>(i)];
      if (saved.colour >= 0 && saved.x_px == x_px && saved.y_px == y_px) {
        saved.colour = colour;
        saved.kind = platform::PixelKind::kTrack;
        return;
      }
    }
  }
  map.screen().SetPixel(x_px, y_px, colour, platform::PixelKind::kTrack);
}

}  // namespace

int TrackEventStep(const MapContext& map) { return orbit::EventStepsFor(map.machine).stepMinutes; }

void DrawTrackRectangular(const MapContext& map, double displayTime, const TrackEventMinute& eventMinute) {
  TrackPass pass(map, displayTime, eventMinute, false);
  const common::MapMode mode = map.settings.mapMode;
  const int turn_px = mode == common::MapMode::kWorld ? kWorldTurn_px : common::IsQuadrant(mode) ? kQuadrantTurn_px : 0;
  std::optional<platform::PixelPoint> previous;
  for (int minute = 0; minute < kTrackMinutes; ++minute) {
    const auto point = pass.Minute(minute);
    if (!point) {
      if (pass.Breaks(minute)) previous.reset();
      continue;
    }
    const platform::PixelPoint p = MapToPixel(map, point->first, point->second);
    std::optional<common::ColourRole> role = DotRole(pass.style, minute);
    if (previous) {
      const platform::PixelPoint q = *previous;
      const bool bothRight = p.x_px >= kScreenWidth_px && q.x_px >= kScreenWidth_px;
      const bool bothLeft = p.x_px <= 0 && q.x_px <= 0;
      if (bothRight || bothLeft) {
        role.reset();  // never drawn, so never recoloured
      } else if (std::abs(q.x_px - p.x_px) < kSeamJump_px) {
        if (pass.style.lines) pass.Line(q.x_px, q.y_px, p.x_px, p.y_px);
        pass.Dot(q.x_px, q.y_px, role);
        if (minute == kLastDotMinute) pass.Dot(p.x_px, p.y_px, role);
      } else if (turn_px > 0 && pass.style.lines) {
        // Across the seam: each end gets a line towards its image one turn
        // away, and the map's edge cuts both where the track really crosses.
        if (q.x_px < p.x_px) {
          pass.Line(p.x_px, p.y_px, q.x_px + turn_px, q.y_px);
          pass.Line(p.x_px - turn_px, p.y_px, q.x_px, q.y_px);
        } else {
          pass.Line(q.x_px, q.y_px, p.x_px + turn_px, p.y_px);
          pass.Line(p.x_px, p.y_px, q.x_px - turn_px, q.y_px);
        }
      }
    }
    if (IsKeptMinute(minute)) pass.Keep(minute, p.x_px, p.y_px, role);
    previous = p;
  }
}

void DrawTrackGlobe(const MapContext& map, double displayTime, const TrackEventMinute& eventMinute) {
  TrackPass pass(map, displayTime, eventMinute, true);
  const GlobeView view = GlobeViewFor(map);
  SelectGlobeWindow(map, GlobeConstantsFor(map));
  BusyMark(map, true);
  TrackTable& table = map.tracks.track;
  // The last point, while it was visible (a flag and a value: the optional
  // form trips a false warning of the compiler).
  bool havePrevious = false;
  GlobeXY previous;
  for (int minute = 0; minute < kTrackMinutes; ++minute) {
    if (minute > 0 && minute % kBusyMarkMinutes == 0) BusyMark(map, true);
    const auto point = pass.Minute(minute);
    if (!point) {
      if (pass.Breaks(minute)) havePrevious = false;
      continue;
    }
    const GlobeXY g = GlobePoint(view, point->first, point->second);
    if (!GlobeVisible(g.depth)) {
      havePrevious = false;
      if (minute > kFirstEventMinute && minute < kKeptMinutesEnd)
        table.points[static_cast<std::size_t>(minute)].hidden = true;
      continue;
    }
    if (minute == 0) {
      previous = g;
      havePrevious = true;
      continue;
    }
    const std::optional<common::ColourRole> role = DotRole(pass.style, minute);
    if (havePrevious) {
      if (pass.style.lines) pass.Line(previous.gx, previous.gy, g.gx, g.gy);
      pass.Dot(previous.gx, previous.gy, role);
    }
    if (minute == kLastDotMinute) pass.Dot(g.gx, g.gy, role);
    if (minute > kFirstKeptMinute && minute < kLastDotMinute) pass.Keep(minute, g.gx, g.gy, role);
    previous = g;
    havePrevious = true;
  }
  BusyMark(map, false);
}

void RecolourPassedTrack(const MapContext& map, double displayTime) {
  const int groundTrack = map.settings.features.groundTrack;
  if (groundTrack != 1 && groundTrack != 3) return;
  const int colour = Colour(map, common::ColourRole::kLightRed);
  TrackTable& table = map.tracks.track;
  for (int minute = kFirstKeptMinute; minute < kLastDotMinute; ++minute) {
    TrackPoint& point = table.points[static_cast<std::size_t>(minute)];
    if (!point.dotRole || point.time > displayTime) continue;
    if (point.onScreen) PlotUnderCircle(map, point.pixelX_px, point.pixelY_px, colour);
    point.dotRole.reset();
  }
}

}  // namespace kalviro::maps
