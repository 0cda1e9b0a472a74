/*
 * Lists the passes of the coming day on a text screen and lets the user pick one. Each satellite's
 * element set is searched from the clock's UTC second, its passes are appended to one list, and
 * the list is sorted by the Julian date of acquisition, since pass times themselves count from
 * each set's own epoch. The key loop holds the page and the digits typed so far and redraws the
 * whole screen after a key it handles. A pass number is its place in the sorted list, so the list
 * stays fixed while it is shown.
 */
#include "display/next_passes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/colour_role.h"
#include "common/text.h"
#include "display/key_commands.h"
#include "core/sky_state.h"
#include "display/sky_view.h"
#include "orbit/script_arguments.h"
#include "output/prediction_limits.h"
#include "platform/keys.h"
#include "roster/roster_slot.h"
#include "core/console.h"
#include "core/program.h"

namespace kalviro::display {

namespace {

using core::Program;
namespace keys = platform::keys;

constexpr int kScreenRows = 25;
constexpr int kFirstListRow = 4;
// Rows 4 to 21 hold the list, which leaves row 23 for the minimum elevation and row 24 for the
// prompt.
constexpr int kRowsPerPage = 18;
constexpr int kPromptRow = 24;
constexpr int kMaxChoice = 99;

orbit::Instant ProgramUtcInstant(const common::ProgramClock& clock) {
  // The display's whole second, as "kalviro passes --start" would be given it.
  const double jd = clock.utcJulianDate;
  // A Julian day starts at noon, so midnight lies at .5. For 2460000.75 this gives 2460000.5, and
  // the remaining 0.25 day becomes 21600 s, or 06:00.
  const double day = std::floor(jd - 0.5) + 0.5;
  return {day, std::floor((jd - day) * 86400.0 + 0.5)};
}

void PassesOf(const elements::ElementSet& set, const orbit::ObserverGeometry& home, const orbit::Instant& start,
              std::vector<PlannedPass>& out) {
  // Such a set adds no passes; the search is not even started.
  if (set.meanMotion < output::kLowestMeanMotion) return;
  const orbit::Instant epoch = orbit::EpochInstant(set);
  const double from_s = orbit::SecondsSinceEpoch(epoch, start);
  const double end_s = from_s + kNextPassesWindow_s;
  // Two states, because the finder works with its own through the whole loop while the visibility
  // search runs between its calls.
  orbit::PropagatorState propagator, seeing;
  output::PassFinder finder(set, propagator, home);
  for (double from = from_s;;) {
    PlannedPass planned{set, {}, {}, 0.0};
    if (finder.Next(from, end_s, planned.pass) != output::PassSearchOutcome::found) return;
    // One second past the loss, so the next search starts beyond this pass.
    from = planned.pass.los_s + 1.0;
    // A failure ends the search for this satellite. The pass at hand is dropped, those already
    // appended stay.
    if (!output::FindVisibleSpan(set, seeing, home, planned.pass, planned.seen)) return;
    // Puts passes of sets with different epochs on one scale for sorting: epoch 2460000.5 and
    // 43200 s give 2460001.0.
    planned.aosUtcJulianDate = set.epochJulianDate + planned.pass.aos_s / 86400.0;
    out.push_back(planned);
  }
}

// The shift is added before the text is made, so a zone offset can also carry the time past
// midnight.
std::string Clock(const orbit::Instant& epoch, double t_s, double shift_s) {
  return orbit::UtcText(orbit::InstantAfter(epoch, t_s + shift_s), 0);
}

std::string Whole(double degrees, int width) {
  char text[16];
  // Rounding comes before the remainder, so 359.6 becomes 360 and prints as 0.
  std::snprintf(text, sizeof text, "%*ld", width, std::lround(degrees) % 360);
  return text;
}

// One list row: number, name, AOS date and time (UTC and local), azimuth,
// maximum elevation and azimuth, LOS time and azimuth, duration, visible.
std::string RowText(const common::ProgramClock& clock, int number, const PlannedPass& p) {
  const orbit::Instant epoch = orbit::EpochInstant(p.set);
  const double zone_s = clock.zoneOffsetSeconds;
  const std::string aos = Clock(epoch, p.pass.aos_s, 0.0);
  // Rounded to whole seconds before the split into minutes and seconds: 59.7 s prints as 1:00, not
  // 0:60.
  const long duration = std::lround(p.pass.Duration_s());
  char text[120];
  // The cuts depend on the fixed layout of the time text: date parts at positions 5 and 8, the
  // clock from position 11. Names are cut to 15 characters to keep the columns aligned.
  std::snprintf(text, sizeof text, "%2d %-15.15s %s/%s %s %s %s %3ld° %s %s %s %3ld:%02ld %s", number,
                p.set.satelliteName.c_str(), aos.substr(5, 2).c_str(), aos.substr(8, 2).c_str(), aos.substr(11).c_str(),
                Clock(epoch, p.pass.aos_s, zone_s).substr(11).c_str(), Whole(p.pass.aosAzimuth_deg, 3).c_str(),
                std::lround(p.pass.maxElevation_deg), Whole(p.pass.maxAzimuth_deg, 3).c_str(),
                Clock(epoch, p.pass.los_s, 0.0).substr(11).c_str(), Whole(p.pass.losAzimuth_deg, 3).c_str(),
                duration / 60, duration % 60, p.seen.visible ? "yes" : " no");
  return text;
}

void DrawPage(Program& program, const std::vector<PlannedPass>& passes, int page, const std::string& typed) {
  core::ClearScreen(program);
  std::string zone = program.clock.zoneLabel;
  // Leading blanks would use up the eight-character heading, where "AOS " leaves four for the
  // zone. A label of blanks only becomes empty, as erase then takes the whole string.
  zone.erase(0, zone.find_first_not_of(' '));
  core::PrintAt(program, 1, 1, common::ColourRole::kWhite,
                 "NEXT PASSES over " + program.settings.homeLocation.name + "  from " + program.clock.utcDateText + " " +
                     program.clock.utcTimeText + " UTC, 24 hours");
  char header[120];
  std::snprintf(header, sizeof header, "%2s %-15s %-5s %-8s %-8.8s %3s %4s %3s %-8s %3s %6s %3s", "#", "Satellite", "Date",
                "AOS UTC", ("AOS " + zone).c_str(), "Azm", "Max", "Azm", "LOS UTC", "Azm", "Dur", "Vis");
  core::PrintAt(program, 2, 1, common::ColourRole::kLightGrey, header);
  // Numbering runs on across pages: page 1 starts at index 18 and shows number 19.
  const int first = page * kRowsPerPage;
  const double minimum = program.settings.minimumElevation_deg;
  for (int i = 0; i < kRowsPerPage && first + i < static_cast<int>(passes.size()); ++i) {
    const PlannedPass& p = passes[static_cast<std::size_t>(first + i)];
    // Being under the minimum outranks being visible, so a low pass is grey even when it can be
    // seen. A pass exactly at the minimum keeps its colour.
    const common::ColourRole role = p.pass.maxElevation_deg < minimum ? common::ColourRole::kDarkGrey
                            : p.seen.visible                  ? common::ColourRole::kYellow
                                                              : common::ColourRole::kLightGreen;
    core::PrintAt(program, kFirstListRow + i, 1, role, RowText(program.clock, first + i + 1, p));
  }
  if (passes.empty()) core::PrintAt(program, kFirstListRow, 1, common::ColourRole::kLightRed, "No passes in the next 24 hours.");
  char minimumText[64];
  std::snprintf(minimumText, sizeof minimumText, "Minimum elevation %g°: greyed below.", minimum);
  core::PrintAt(program, kPromptRow - 1, 1, common::ColourRole::kLightGrey,
                 std::string(minimumText) + (passes.size() > kRowsPerPage ? "  PgUp/PgDn: more passes" : ""));
  core::PrintAt(program, kPromptRow, 1, common::ColourRole::kWhite, "Pass # to show in the sky, E = minimum elevation, ENTER = back: ");
  core::PrintRole(program, common::ColourRole::kWhite, typed);
}

// "E": the minimum elevation, -90..90 degrees; anything else keeps it.
void AskMinimumElevation(Program& program) {
  core::ClearRow(program, kPromptRow);
  core::PrintAt(program, kPromptRow, 1, common::ColourRole::kWhite, "Minimum elevation (degrees, -90 to 90): ");
  const std::string text = core::EditLine(program);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // When nothing could be converted, as with an empty line, end still points at the start and the
  // old minimum stays. "nan" and "inf" do convert, and the other two tests reject them.
  if (end != text.c_str() && std::isfinite(value) && std::fabs(value) <= 90.0) program.settings.minimumElevation_deg = value;
}

}  // namespace

std::vector<PlannedPass> NextPasses(const Program& program) {
  const common::ObserverLocation& home = program.settings.homeLocation;
  const orbit::ObserverGeometry observer = orbit::ObserverGeometryFor(home.latitude, home.longitude, home.elevation);
  const orbit::Instant start = ProgramUtcInstant(program.clock);
  std::vector<PlannedPass> passes;
  const elements::ElementSet& current = program.satellite.elementSet;
  PassesOf(current, observer, start, passes);
  for (int slot = 1; slot <= roster::kRosterSlots; ++slot) {
    const roster::RosterSlot& r = roster::SlotAt(program.roster, slot);
    // Slots count from 1, the tracking array from 0.
    const roster::RosterSatellite& tracked = program.rosterTracking.satellites[static_cast<std::size_t>(slot - 1)];
    if (r.noradNumber == 0 || !tracked.usable || roster::DecodeAttributes(r.attributes).mode != roster::RosterMode::kRealTime)
      continue;
    // The current satellite may also sit in the roster; its passes would otherwise be listed
    // twice.
    if (static_cast<long>(tracked.set.noradNumber) == static_cast<long>(current.noradNumber)) continue;
    // A copy, because the name may be filled in below and the program is read-only here.
    elements::ElementSet set = tracked.set;
    // The roster keeps the name in its element text.
    if (common::TrimRight(set.satelliteName).empty()) set.satelliteName = program.elementTexts[static_cast<std::size_t>(slot + 1)].name;  // roster slot k: text k + 1
    PassesOf(set, observer, start, passes);
  }
  // The sort must be stable: passes with equal times keep the order in which they were appended,
  // current satellite first.
  std::stable_sort(passes.begin(), passes.end(), [](const PlannedPass& a, const PlannedPass& b) {
    return a.aosUtcJulianDate < b.aosUtcJulianDate;
  });
  return passes;
}

KeyOutcome ShowNextPasses(Program& program) {
  program.screen().SetTextMode(kScreenRows);
  core::ClearScreen(program);
  core::PrintAt(program, 1, 1, common::ColourRole::kWhite, "Looking for the passes of the next 24 hours ...");
  const std::vector<PlannedPass> passes = NextPasses(program);
  // Rounds up, so 19 passes need 2 pages. An empty list still counts as one page, which keeps the
  // upper limit of the paging clamp at 0 instead of -1.
  const int pages = std::max(1, (static_cast<int>(passes.size()) + kRowsPerPage - 1) / kRowsPerPage);
  int page = 0;
  std::string typed;
  DrawPage(program, passes, page, typed);
  for (;;) {
    std::string key = core::WaitKey(program);
    if (key.size() == 1) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    // ENTER leaves only while no digits are typed; otherwise it chooses the typed number.
    if (key == keys::kEscape || (key == keys::kEnter && typed.empty())) return KeyOutcome::Restart;
    if (key == keys::kEnter) {
      // Cannot throw: typed is not empty here and holds at most two digits.
      const int number = std::stoi(typed);
      // Cleared before the range check, so after a beep the user starts a new number.
      typed.clear();
      if (number >= 1 && number <= static_cast<int>(passes.size())) {
        const PlannedPass& p = passes[static_cast<std::size_t>(number - 1)];
        ShowPassInSky(program, core::ChosenPass{p.set, p.pass});
        return KeyOutcome::Restart;
      }
      program.platform.speaker.Beep(program.platform.clock().Now().seconds);
    } else if (key.size() == 1 && std::isdigit(static_cast<unsigned char>(key[0])) && typed.size() < 2 &&
               !(typed.empty() && key == "0")) {
      typed += key;
      if (std::stoi(typed) > kMaxChoice) typed.pop_back();
    } else if (key == keys::kBackspace && !typed.empty()) {
      typed.pop_back();
    } else if (key == keys::kPgDn || key == keys::kPgUp) {
      page = std::clamp(page + (key == keys::kPgDn ? 1 : -1), 0, pages - 1);
    } else if (key == "E") {
      AskMinimumElevation(program);
    } else {
      // Skips the redraw for keys without a meaning here.
      continue;
    }
    DrawPage(program, passes, page, typed);
  }
}

}  // namespace kalviro::display
