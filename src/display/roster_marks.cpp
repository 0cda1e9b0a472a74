/*
 * Draws the roster's satellites on the flat map or the globe and moves the real-time icons without
 * a full redraw. RosterMarks is the way in: it draws everything, erases the real-time icons or
 * draws them again. ParticipantAt decides which slots take part and MarkPixel where they lie. The
 * shared state is map.maps.rosterIcons, one record per slot with the covered pixels and a drawn
 * flag. An erase must come before each drawing again, because drawing clears the flags and starts
 * the saved pixels afresh.
 */
#include "display/roster_marks.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/display_state.h"
#include "display/site_marks.h"
#include "maps/circle_points.h"
#include "maps/globe_projection.h"
#include "maps/map_context.h"
#include "maps/map_font.h"
#include "maps/map_window.h"
#include "maps/visibility_circles.h"
#include "roster/roster_slot.h"

namespace kalviro::display {

namespace {

using roster::RosterMode;

constexpr common::ColourRole kRelayRole = common::ColourRole::kRed;
constexpr common::ColourRole kIconCentreRole = common::ColourRole::kWhite;
constexpr common::ColourRole kLabelBackgroundRole = common::ColourRole::kBlack;
constexpr int kRosterCirclePoints = 360;
// Neighbouring circle points further apart on the screen lie on both sides of
// the map's seam.
constexpr int kJoinLimit_px = 299;
// The relay satellites' exclusion zone is labelled while the circle radius is below this.
constexpr double kZoeRadiusLimit_deg = 30.0;
constexpr double kZoeLongitude_deg = 72.5;
constexpr int kZoeLift_px = 6;

// A slot that is to be drawn. Its colour is already resolved for monochrome screens, unlike the
// raw number in attributes.
struct Participant {
  int slotNumber = 0;
  roster::SlotAttributes attributes;
  common::ColourRole colour = common::ColourRole::kYellow;
};

// The setting selects groups: 1 the other satellites, 2 the relays, 3 both; any other value shows
// neither.
bool RelaysShown(int rosterSatellites) { return rosterSatellites == 2 || rosterSatellites == 3; }
bool OthersShown(int rosterSatellites) { return rosterSatellites == 1 || rosterSatellites == 3; }

// The slot when it takes part in the drawing, else nothing.
std::optional<Participant> ParticipantAt(const maps::MapContext& map, int slotNumber) {
  const roster::RosterSlot& slot = roster::SlotAt(map.roster, slotNumber);
  const long current = static_cast<long>(map.elementSet.noradNumber);
  // Empty slots have no positive number. The satellite being tracked is left out even if it is
  // also in the roster.
  if (slot.noradNumber <= 0 || slot.noradNumber == current) return std::nullopt;
  const roster::SlotAttributes a = roster::DecodeAttributes(slot.attributes);
  if (a.mode == RosterMode::kOff) return std::nullopt;
  const int shown = map.settings.features.rosterSatellites;
  const bool relay = slotNumber <= roster::kRelaySlots;
  // The first kRelaySlots slots are the relays, so a slot's position alone decides which group
  // setting applies to it.
  if (relay ? !RelaysShown(shown) : !OthersShown(shown)) return std::nullopt;
  return Participant{slotNumber, a, SlotColourRole(map.machine, a.colour)};
}

// Where a point lies on the current map, or nothing when it is behind the globe.
std::optional<platform::PixelPoint> MarkPixel(const maps::MapContext& map, double lat, double lon) {
  if (!common::IsGlobe(map.settings.mapMode)) return maps::MapToPixel(map, lat, lon);
  const maps::GlobeXY g = maps::GlobePoint(map, lat, lon);
  // An empty result means the caller must skip the mark; the flat map gives a pixel for every
  // point.
  if (!maps::GlobeVisible(g.depth)) return std::nullopt;
  return maps::GlobeToPixel(maps::GlobeConstantsFor(map), g.gx, g.gy);
}

void DrawRectangularRosterCircle(const maps::MapContext& map, double lat, double lon, double radius_deg, common::ColourRole role) {
  const maps::CirclePointBuffer points = maps::CirclePoints(lat, lon, radius_deg, kRosterCirclePoints,
                                                            maps::CircleUnit::kDegrees, map.display.circleGeometryErrors);
  // Also protects the modulo below from a zero divisor.
  if (points.count == 0) return;
  platform::Screen& screen = map.screen();
  const int colour = map.colours.Of(role);
  std::optional<platform::PixelPoint> previous;
  // One visit more than there are points: the last wraps to point 0 and closes the ring. With 360
  // points there are 361 visits and at most 360 lines.
  for (int visit = 0; visit <= points.count; ++visit) {
    const std::size_t k = static_cast<std::size_t>(visit % points.count);
    const platform::PixelPoint here = maps::MapToPixel(map, points.latitude[k], points.longitude[k]);
    // A step of 299 pixels is still joined, one of 300 is not. The point becomes the new start
    // either way, so the circle resumes on the other side of the seam.
    if (previous && std::abs(here.x_px - previous->x_px) <= kJoinLimit_px)
      screen.Line(previous->x_px, previous->y_px, here.x_px, here.y_px, colour);
    previous = here;
  }
}

void DrawRosterCircle(const maps::MapContext& map, const roster::RosterSlot& slot, double radius_deg, common::ColourRole role) {
  if (common::IsGlobe(map.settings.mapMode)) {
    maps::DrawCircleGlobe(map, slot.subLatitude, slot.subLongitude, radius_deg, role);
  } else {
    DrawRectangularRosterCircle(map, slot.subLatitude, slot.subLongitude, radius_deg, role);
  }
}

void DrawCircles(const maps::MapContext& map, double r_deg) {
  const int shown = map.settings.features.rosterSatellites;
  // The globe needs setting 2 or more, so with only the other satellites shown it gets no circles,
  // while a flat map may.
  if (common::IsGlobe(map.settings.mapMode) ? shown <= 1 : shown <= 0) return;
  const int count = roster::RosterCount(map.roster);
  for (int s = 1; s <= count; ++s) {
    const std::optional<Participant> p = ParticipantAt(map, s);
    if (!p) continue;
    const roster::RosterSlot& slot = roster::SlotAt(map.roster, s);
    const double horizon = roster::SlotHorizonAngle(map.rosterTracking, map.roster, s);
    if (s <= roster::kRelaySlots) {
      // The two angles add up because a sight line may graze the Earth between relay and
      // satellite: a horizon of 80° and a satellite circle of 20° give a zone of 100°.
      DrawRosterCircle(map, slot, horizon + r_deg, kRelayRole);
    } else if (map.display.motionMap && p->attributes.circle) {
      DrawRosterCircle(map, slot, horizon, p->colour);
    }
  }
}

void DrawExclusionZoneLabel(const maps::MapContext& map, double r_deg) {
  if (r_deg >= kZoeRadiusLimit_deg || !RelaysShown(map.settings.features.rosterSatellites)) return;
  const std::optional<platform::PixelPoint> at = MarkPixel(map, 0.0, kZoeLongitude_deg);
  if (!at) return;
  // The lift is subtracted because y grows downwards, which puts the label above its point.
  const int lift = common::IsGlobe(map.settings.mapMode) ? GlobeLabelOffset(map.geometry, map.display) : kZoeLift_px;
  maps::DrawMapText(map, "ZOE", at->x_px, at->y_px - lift, map.colours.Of(kRelayRole));
}

// Only trailing blanks go, and an all-blank abbreviation gives an empty text. The label box is
// sized from the character count, so padding would widen it.
std::string TrimmedAbbreviation(const std::string& abbreviation) {
  const std::size_t end = abbreviation.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : abbreviation.substr(0, end + 1);
}

// Saves and sets one icon pixel, inside the area the marks may use.
void SetIconPixel(platform::Screen& screen, maps::RosterIcon& icon, platform::PixelPoint corner, int x, int y,
                  int colour) {
  // A pixel refused here is neither saved nor set, so the saved list matches exactly what the icon
  // changed.
  if (x < 0 || x > corner.x_px || y < 0 || y > corner.y_px || icon.savedCount >= maps::kRosterIconPixels) return;
  // The old colour and kind must be read before SetPixel replaces them.
  icon.saved[static_cast<std::size_t>(icon.savedCount++)] = {x, y, screen.GetPixel(x, y), screen.GetPixelKind(x, y)};
  screen.SetPixel(x, y, colour, platform::PixelKind::kMark);
}

void DrawRealTimeIcon(const maps::MapContext& map, const Participant& p, platform::PixelPoint at, bool withLabel) {
  maps::RosterIcon& icon = map.maps.rosterIcons[static_cast<std::size_t>(p.slotNumber - 1)];
  const roster::RosterSlot& slot = roster::SlotAt(map.roster, p.slotNumber);
  const int colour = map.colours.Of(p.colour);
  icon.x_px = at.x_px;
  icon.y_px = at.y_px;
  icon.savedCount = 0;
  const platform::PixelPoint corner = maps::MarkAreaCorner(map);
  // The label is drawn before the icon, so icon pixels that overlap it save the label and give it
  // back when erased.
  if (withLabel && p.attributes.label) {
    const std::string text = TrimmedAbbreviation(slot.abbreviation);
    const int n = static_cast<int>(text.size());
    // Five pixels per character on each side: three letters at x = 100 give a box from 84 to 114,
    // before clipping to the map.
    const int x1 = std::max(0, at.x_px - 5 * n - 1), x2 = std::min(corner.x_px, at.x_px + 5 * n - 1);
    const int y1 = std::max(0, at.y_px + 4), y2 = std::min(corner.y_px, at.y_px + 10);
    const platform::DrawingAs label(map.screen(), platform::PixelKind::kLabel);
    // Clipping can turn the box inside out when the icon lies outside the area; then no box is
    // drawn.
    if (x1 <= x2 && y1 <= y2) map.screen().FilledBox(x1, y1, x2, y2, map.colours.Of(kLabelBackgroundRole));
    maps::DrawMapText(map, text, at.x_px, at.y_px + 5, colour);
  }
  SetIconPixel(map.screen(), icon, corner, at.x_px, at.y_px, map.colours.Of(kIconCentreRole));
  // The four sides run from -2 to 2 and leave out the corners, so no pixel is saved twice. With
  // the centre this makes 1 + 5 * 4 = 21 pixels.
  for (int d = -2; d <= 2; ++d) {
    SetIconPixel(map.screen(), icon, corner, at.x_px - 3, at.y_px + d, colour);
    SetIconPixel(map.screen(), icon, corner, at.x_px + 3, at.y_px + d, colour);
    SetIconPixel(map.screen(), icon, corner, at.x_px + d, at.y_px - 3, colour);
    SetIconPixel(map.screen(), icon, corner, at.x_px + d, at.y_px + 3, colour);
  }
  icon.drawn = true;
}

// Saves nothing underneath, so a static icon can't be erased by itself and stays until the next
// full redraw.
void DrawStaticIcon(const maps::MapContext& map, const Participant& p, platform::PixelPoint at) {
  const roster::RosterSlot& slot = roster::SlotAt(map.roster, p.slotNumber);
  const int colour = map.colours.Of(p.colour);
  platform::Screen& screen = map.screen();
  screen.Circle(at.x_px, at.y_px, p.attributes.iconSize, colour);
  const platform::PixelPoint corner = maps::MarkAreaCorner(map);
  if (at.x_px >= 0 && at.x_px <= corner.x_px && at.y_px >= 0 && at.y_px <= corner.y_px)
    screen.SetPixel(at.x_px, at.y_px, colour);
  if (p.attributes.label)
    maps::DrawMapText(map, TrimmedAbbreviation(slot.abbreviation), at.x_px, at.y_px + p.attributes.iconSize + 2, colour);
}

// In whole-screen pixels on either kind of map (the globe clipped to its viewport).
void SelectPixels(const maps::MapContext& map) {
  if (common::IsGlobe(map.settings.mapMode)) {
    maps::SelectGlobePixels(map, maps::GlobeConstantsFor(map));
  } else {
    maps::LeaveMapWindow(map);
  }
}

void DrawIcons(const maps::MapContext& map, bool full) {
  SelectPixels(map);
  const platform::DrawingAs marks(map.screen(), platform::PixelKind::kMark);
  // Drawn from the last slot down, so lower slots lie on top. Where slots 1 and 2 overlap, slot 1
  // has saved slot 2's pixels; erasing 1 and then 2 brings back the icon and then the map.
  for (int s = roster::kRosterSlots; s >= 1; --s) {
    // Cleared for slots that take no part as well, so an icon not erased before this point would
    // be lost to EraseIcons.
    map.maps.rosterIcons[static_cast<std::size_t>(s - 1)].drawn = false;
    const std::optional<Participant> p = ParticipantAt(map, s);
    if (!p) continue;
    const bool realTime = p->attributes.mode == RosterMode::kRealTime;
    // Between full redraws only real-time icons are drawn, and without labels, since labels are
    // not saved and could not be removed.
    if (!full && !realTime) continue;
    const roster::RosterSlot& slot = roster::SlotAt(map.roster, s);
    const std::optional<platform::PixelPoint> at = MarkPixel(map, slot.subLatitude, slot.subLongitude);
    if (!at) continue;
    if (realTime) {
      DrawRealTimeIcon(map, *p, *at, full);
    } else {
      DrawStaticIcon(map, *p, *at);
    }
  }
}

void EraseIcons(const maps::MapContext& map) {
  const common::DisplayFeatures& f = map.settings.features;
  const bool trail = f.groundTrack != 0 && map.display.tenSecondTick;
  platform::Screen& screen = map.screen();
  // In the reverse order of drawing, so overlapping icons give back what lay under both.
  for (int s = 1; s <= roster::kRosterSlots; ++s) {
    maps::RosterIcon& icon = map.maps.rosterIcons[static_cast<std::size_t>(s - 1)];
    // The flag decides, not ParticipantAt, so a slot switched off since it was drawn still gets
    // its pixels back.
    if (!icon.drawn) continue;
    const roster::SlotAttributes a = roster::DecodeAttributes(roster::SlotAt(map.roster, s).attributes);
    for (int i = icon.savedCount - 1; i >= 0; --i) {
      const maps::IconPixel& px = icon.saved[static_cast<std::size_t>(i)];
      const bool centre = px.x_px == icon.x_px && px.y_px == icon.y_px;
      // On a ten-second tick with the ground track on, the centre becomes a track dot in the
      // slot's colour instead of the old pixel, so the dots left behind trace the path.
      if (centre && trail)
        screen.SetPixel(px.x_px, px.y_px, map.colours.Of(SlotColourRole(map.machine, a.colour)), platform::PixelKind::kTrack);
      else
        screen.SetPixel(px.x_px, px.y_px, px.colour, px.kind);
    }
    icon.drawn = false;
    icon.savedCount = 0;
  }
}

}  // namespace

bool RosterMovesThisTick(const common::DisplayState& display, const common::MachineInfo& machine) {
  return display.tenSecondTick || machine.noCoprocessor == 0;
}

void RosterMarks(const maps::MapContext& map, int op) {
  // On CGA nothing is drawn or erased, whatever the op.
  if (map.geometry.adapterClass == common::Adapter::kCga) return;
  const int shown = map.settings.features.rosterSatellites;
  if (op == kRosterFullDrawing) {
    // The saved pixels belong to the previous picture and putting them back would spoil the new
    // one, so the flags are dropped without an erase, even when the roster is off.
    for (maps::RosterIcon& icon : map.maps.rosterIcons) icon.drawn = false;
    if (shown <= 0) return;
    const double r_deg = SiteCircleRadius(map);
    SelectPixels(map);
    DrawCircles(map, r_deg);
    SelectPixels(map);
    DrawExclusionZoneLabel(map, r_deg);
    // Icons come last so that they save the circles and the label beneath them, and an erase
    // restores those too.
    DrawIcons(map, true);
    return;
  }
  // In the motion map icons appear only through full drawings; erasing and drawing again do
  // nothing.
  if (map.display.motionMap) return;
  if (op == kRosterErase) {
    // Whatever is shown now: an icon drawn must never stay behind.
    EraseIcons(map);
    return;
  }
  if (op == kRosterDrawAgain && shown > 0) DrawIcons(map, false);
}

common::ColourRole SlotColourRole(const common::MachineInfo& machine, int colour) {
  if (!machine.monochromeOption) return common::RoleFromNumber(colour);
  // The split lies above 8: colour 8 shows grey, 9 shows white.
  return colour > 8 ? common::ColourRole::kWhite : common::ColourRole::kLightGrey;
}

}  // namespace kalviro::display
