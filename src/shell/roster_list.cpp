/*
 * Shows the roster as one or two pages of 16 rows, then brings the element set in force into line
 * with text slot 0. Each row draws one slot and notes conditions that the page explains beneath
 * the list. Row colour and mode text are chosen by matching tests, the primary satellite before
 * the target and the target before the stored mode. The primary's number comes from the set in
 * force, or from text slot 0 when that set has none.
 */
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "common/number_text.h"
#include "elements/two_line_parser.h"
#include "orbit/sgp4.h"
#include "roster/roster_slot.h"
#include "core/console.h"
#include "core/program.h"
#include "shell/roster_menu.h"

namespace kalviro::shell {

namespace {

constexpr int kFirstListRow = 4;
constexpr int kSlotsPerPage = 16;
constexpr int kChartColumn = 64;
constexpr int kAgeLimitRealTime_days = 10;
constexpr int kAgeLimitStatic_days = 60;

struct ListNotes {
  bool old = false;
  bool neverPositioned = false;
};

// A missing primary is reported as -1, which the test for a positive number keeps from matching a
// slot.
bool IsPrimary(const core::Program& program, const roster::RosterSlot& slot) {
  return slot.noradNumber > 0 && slot.noradNumber == PrimaryCatalogueNumber(program);
}

int RowRole(const core::Program& program, int slotNumber, const roster::RosterSlot& slot, const roster::SlotAttributes& a) {
  // Asked first, since a target number of 0 would otherwise match an empty slot.
  if (slot.noradNumber == 0) return 7;
  if (IsPrimary(program, slot)) return 15;
  if (slot.noradNumber == program.settings.targetCatalogueNumber) return 14;
  if (a.mode == roster::RosterMode::kRealTime) return 10;
  if (a.mode == roster::RosterMode::kOff) return 4;
  return slotNumber <= roster::kRelaySlots ? 11 : 13;
}

// Each text is 11 characters wide, so the columns after it line up. The tests follow the order in
// RowRole, which keeps text and colour in agreement.
std::string ModeText(const core::Program& program, const roster::RosterSlot& slot, const roster::SlotAttributes& a) {
  if (IsPrimary(program, slot)) return "    Primary";
  if (slot.noradNumber == program.settings.targetCatalogueNumber) return "     Target";
  if (a.mode == roster::RosterMode::kRealTime) return "  Real Time";
  if (a.mode == roster::RosterMode::kOff) return "      (OFF)";
  return "     Static";
}

void ShowSlotRow(core::Program& program, int slotNumber, int row, ListNotes& notes) {
  const roster::RosterSlot& slot = SlotAt(program.roster, slotNumber);
  // The switches as stored: the colour column shows the packed colour itself.
  const roster::SlotAttributes a = roster::DecodeAttributes(slot.attributes);
  const int role = RowRole(program, slotNumber, slot, a);
  platform::Screen& screen = program.screen();
  screen.Locate(row, 1);
  core::PrintRole(program, common::RoleFromNumber(role), common::FormatPicture("  ##", slotNumber));
  if (slot.noradNumber == 0) {
    core::PrintRole(program, common::RoleFromNumber(role), " " + common::FormatPicture("  #####   ", 0) + slot.abbreviation + " (not used)");
    return;
  }
  // Slot 1 has its element text at index 2 and slot 16 at index 17; index 0 is the current
  // satellite.
  const std::optional<double> age =
      ElementAgeDays(program.elementTexts[static_cast<std::size_t>(slotNumber + 1)].line1, program.clock.utcJulianDate);
  const int limit = a.mode == roster::RosterMode::kStatic ? kAgeLimitStatic_days : kAgeLimitRealTime_days;
  if (age && *age > limit) {
    notes.old = true;
    core::PrintRole(program, common::ColourRole::kLightRed, "*");
  } else {
    core::PrintRole(program, common::RoleFromNumber(role), " ");
  }
  core::PrintRole(program, common::RoleFromNumber(role), common::FormatPicture("  #####   ", static_cast<double>(slot.noradNumber)) +
                                      slot.abbreviation + ModeText(program, slot, a));
  core::PrintRole(program, common::RoleFromNumber(role), common::FormatPicture("   ## ", a.colour));
  core::PrintRole(program, common::RoleFromNumber(a.colour), "\xE2\x99\xA6");  // the diamond of code 4
  const bool isStatic = a.mode == roster::RosterMode::kStatic;
  std::string rest = isStatic ? common::FormatPicture("    #", a.iconSize) : std::string(5, ' ');
  rest += a.label ? "     ON" : "    OFF";
  if (slotNumber > roster::kRelaySlots) rest += a.circle ? "   ON" : "  OFF";
  core::PrintRole(program, common::RoleFromNumber(role), rest);
  // Both coordinates exactly zero stand for a position not yet computed; a zero in just one of
  // them does not.
  if (slot.subLatitude == 0.0 && slot.subLongitude == 0.0) {
    notes.neverPositioned = true;
    core::PrintRole(program, common::ColourRole::kWhite, "  **");
  }
}

void ShowColourChart(core::Program& program) {
  core::PrintAt(program, 3, kChartColumn, common::ColourRole::kLightGrey, "Color Chart");
  for (int c = 1; c <= 15; ++c) {
    core::PrintAt(program, 3 + c, kChartColumn + 1, common::ColourRole::kLightGrey, common::FormatPicture("## = ", c));
    core::PrintRole(program, common::RoleFromNumber(c), "\xE2\x96\x84\xE2\x96\x84\xE2\x96\x84\xE2\x96\x84\xE2\x96\x84");
  }
}

void ShowPage(core::Program& program, int page) {
  core::ClearScreen(program);
  core::PrintAt(program, 1, 10, common::ColourRole::kLightGreen, "TDRS and Real Time Satellite Setup");
  core::PrintAt(program, 3, 1, common::ColourRole::kLightGrey, "Sat#  NORAD#   Abbr        Mode  Color Size  Label  Vis");
  ShowColourChart(program);
  ListNotes notes;
  const int first = page * kSlotsPerPage + 1;
  // Page 1 draws slots 17 to 32 on rows 4 to 19, so the roster must hold 32 slots.
  for (int s = first; s < first + kSlotsPerPage; ++s) ShowSlotRow(program, s, kFirstListRow + s - first, notes);
  int row = kFirstListRow + kSlotsPerPage;
  if (notes.old) {
    core::PrintAt(program, row, 1, common::ColourRole::kLightRed, "   *");
    core::PrintRole(program, common::ColourRole::kLightGrey, "  2-Line Elements more than 10 (Real Time) or 60 (Static) days old!");
  }
  // Moves on even without the first note, so the second keeps to row 21.
  ++row;
  if (notes.neverPositioned) {
    core::PrintAt(program, row, 1, common::ColourRole::kWhite, "  **");
    core::PrintRole(program, common::ColourRole::kLightRed, "  Update TLEs (F2+'&') or display ground track for this satellite!");
  }
}

// Text slot 0 is the current satellite as the settings file and the outside
// programs carry it; after the list the set in force is decoded from it
// again, and a set that changes must be initialised afresh by the model.
void ParsePrimaryAgain(core::Program& program) {
  const common::ElementSetText& primary = program.elementTexts[0];
  elements::ElementSet set = program.satellite.elementSet;
  // The parsers return a true value on failure, so a line's text is stored once that line has been
  // decoded.
  if (!elements::ParseLine1(primary.line1, set)) set.line1Text = primary.line1;
  if (!elements::ParseLine2(primary.line2, set)) set.line2Text = primary.line2;
  // An unchanged set keeps the propagator as it is, with no fresh initialisation.
  if (set == program.satellite.elementSet) return;
  program.satellite.elementSet = std::move(set);
  orbit::ResetPropagator(program.satellite.propagator);
}

}  // namespace

long PrimaryCatalogueNumber(const core::Program& program) {
  if (program.satellite.elementSet.noradNumber > 0) return static_cast<long>(program.satellite.elementSet.noradNumber);
  const std::string& line1 = program.elementTexts[0].line1;
  // Seven characters are needed to reach the end of the catalogue number in columns 3 to 7: a line
  // starting "1 25544U" gives 25544. The result -1 stands for no primary.
  if (line1.size() < 7 || line1[0] != '1') return -1;
  const double n = common::LeadingNumber(line1.substr(2, 5));
  return n > 0.0 ? static_cast<long>(n) : -1;
}

std::optional<double> ElementAgeDays(const std::string& line1, double julianDate) {
  if (line1.empty() || line1[0] != '1') return std::nullopt;
  elements::ElementSet set;
  if (elements::ParseLine1(line1, set)) return std::nullopt;
  // An epoch later than the given date gives a negative age, which does not exceed either limit.
  return std::round(julianDate - set.epochJulianDate);
}

void ShowRosterList(core::Program& program, bool openOnSecondPage) {
  const bool secondPageUsed = RosterCount(program.roster) > kSlotsPerPage;
  // With a roster count of 16 or less the request for the second page is ignored and the first is
  // shown. The key prompt here stands between the two pages; waiting after the last one is left to
  // the caller.
  if (!openOnSecondPage || !secondPageUsed) {
    ShowPage(program, 0);
    if (secondPageUsed) {
      program.screen().Locate(23, 1);
      core::AnyKeyPrompt(program);
    }
  }
  if (secondPageUsed) ShowPage(program, 1);
  ParsePrimaryAgain(program);
}

}  // namespace kalviro::shell
