/*
 * Runs the interactive upkeep of the satellite roster: a menu loop takes a function key and hands
 * over to a screen that edits slots, clears a range or picks the PRIMARY or TARGET satellite. The
 * screens share program.roster and program.elementTexts, which must stay in step: roster slot s
 * keeps its element lines at text index s + 1, while index 0 belongs to the current satellite.
 * Typed answers pass through ReadRosterField and NumberOf, which keep "unchanged", "empty" and "a
 * number" apart. Edits go directly into those records, with no copy to roll back to.
 */
#include "shell/roster_menu.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/number_text.h"
#include "elements/two_line_parser.h"
#include "orbit/sgp4.h"
#include "platform/keys.h"
#include "roster/roster_lines.h"
#include "roster/roster_slot.h"
#include "core/console.h"
#include "shell/mission_file.h"
#include "shell/mission_setup.h"
#include "core/program.h"

namespace kalviro::shell {

namespace {

namespace keys = platform::keys;

constexpr int kEntryRow = 23;
constexpr int kFieldRow = 24;
constexpr int kHintRow = 25;
constexpr long kMaxCatalogueNumber = 99999;
constexpr int kNewSlotAttributes = 10114;  // label on, REAL TIME, colour 14

void ShowMenu(core::Program& program) {
  core::ClearScreen(program);
  core::PrintAt(program, 1, 10, common::ColourRole::kLightGreen, "TDRS and Real Time Satellite Maintenance Menu");
  const char* items[] = {"F1  Display/Modify satellite assignments", "F2  Save SCF Satellite Configuration File",
                         "F3  Read SCF Satellite Configuration File", "F4  Select new PRIMARY SATELLITE",
                         "F5  Select new TARGET SATELLITE", "F6  Clear Static and Real Time Satellites"};
  for (int i = 0; i < 6; ++i) core::PrintAt(program, 3 + i, 10, common::ColourRole::kWhite, items[i]);
  core::PrintAt(program, 10, 10, common::ColourRole::kYellow, "Press function key for desired choice or ENTER for Main Menu: ");
}

// The number a field holds (its leading number), or nothing for an empty one.
std::optional<long> NumberOf(const std::optional<std::string>& field) {
  // A field left with TAB and one holding only blanks both give nothing here, so a caller that
  // must tell them apart tests the optional itself first.
  if (!field || field->find_first_not_of(' ') == std::string::npos) return std::nullopt;
  const double v = common::LeadingNumber(*field);
  // Converting a double that does not fit a long is undefined, so huge or non-finite input becomes
  // -1 before the cast. Callers see -1 as an out-of-range answer. The fraction is cut, not
  // rounded: "12.9" gives 12.
  if (!std::isfinite(v) || std::fabs(v) > 1e9) return -1;
  return static_cast<long>(std::trunc(v));
}

// A prompt on the field row with its hint below, then the field.
std::optional<std::string> AskField(core::Program& program, const char* prompt, const char* hint) {
  core::ClearRow(program, kFieldRow);
  core::ClearRow(program, kHintRow);
  // The hint goes out before the prompt, so that the cursor is left behind the prompt, where
  // ReadRosterField echoes the keys.
  core::PrintAt(program, kHintRow, 1, common::ColourRole::kLightGrey, hint);
  core::PrintAt(program, kFieldRow, 1, common::ColourRole::kYellow, prompt);
  return ReadRosterField(program);
}

constexpr const char* kKeepHint = "(TAB to leave this entry unchanged)";

// Empties the roster entry and its element text together; clearing just one would pair a satellite
// with another's lines. The other slots keep their numbers.
void ClearSlot(core::Program& program, int slotNumber) {
  SlotAt(program.roster, slotNumber) = roster::RosterSlot{};
  program.elementTexts[static_cast<std::size_t>(slotNumber + 1)] = common::ElementSetText{};
}

void UsePlaceholder(core::Program& program, int slotNumber) {
  roster::RosterSlot& slot = SlotAt(program.roster, slotNumber);
  const std::string digits = common::FormatPicture("#####", static_cast<double>(slot.noradNumber));
  std::string five = digits;
  std::replace(five.begin(), five.end(), ' ', '0');
  common::ElementSetText& text = program.elementTexts[static_cast<std::size_t>(slotNumber + 1)];
  text.name = roster::FixedText(five, 15);
  text.line1 = roster::FixedText("0 " + five, 69);
  text.line2 = std::string(69, ' ');
  // The old position belonged to the previous satellite.
  slot.subLatitude = 0.0;
  slot.subLongitude = 0.0;
}

// The slot (1..count) other than `except` that holds a number, or 0.
int SlotHolding(const roster::Roster& roster, long number, int except) {
  // Leaving out `except` lets the user type a slot's own number again without it being reported as
  // a duplicate.
  const int count = roster::RosterCount(roster);
  for (int s = 1; s <= count; ++s)
    if (s != except && roster::SlotAt(roster, s).noradNumber == number) return s;
  return 0;
}

// The fields of one slot, one after the other; a refusal or a cleared slot
// goes straight back to the list.
void EditSlot(core::Program& program, int slotNumber) {
  roster::RosterSlot& slot = SlotAt(program.roster, slotNumber);
  // Kept for the comparison at the end, since the slot's number is overwritten on the way.
  const long oldNumber = slot.noradNumber;
  const auto numberField =
      AskField(program, "Enter NORAD Number:                    ", "(Enter '0' to clear, TAB to leave this entry unchanged)");
  if (!numberField) {
    // TAB on an empty slot leaves it empty; there is no satellite to ask the other fields about.
    if (slot.noradNumber == 0) return;
  } else {
    // ENTER on an empty field also lands on -1 and is refused with a beep, so a slot is cleared
    // only by an explicit 0.
    const long n = NumberOf(numberField).value_or(-1);
    if (n < 0 || n > kMaxCatalogueNumber) {
      program.platform.speaker.Beep(program.platform.clock().Now().seconds);
      return;
    }
    if (n == 0) {
      ClearSlot(program, slotNumber);
      return;
    }
    // A number may stand in one slot only, so this check has to come before the slot is changed.
    if (const int other = SlotHolding(program.roster, n, slotNumber); other != 0) {
      core::ClearRow(program, kHintRow);
      core::PrintAt(program, kHintRow, 1, common::ColourRole::kLightRed,
                     "NORAD" + common::PlainNumber(static_cast<double>(n)) + "is already assigned to Satellite" +
                         common::PlainNumber(other));
      core::WaitKey(program);
      return;
    }
    // A different satellite must not inherit the old one's label and display choices. From here on
    // no path returns early, so the new number always reaches UsePlaceholder below; a return added
    // in between would leave it with the old satellite's elements.
    if (n != slot.noradNumber) {
      slot.noradNumber = n;
      slot.abbreviation = "     ";
      slot.attributes = kNewSlotAttributes;
    }
  }
  // Display choices share one decimal number, read after the reset above so that TAB keeps the
  // fresh values of a new satellite. For 15034: colour 15034 % 20 = 14, circle 34 / 20 = 1, mode
  // 150 % 10 = 0 (STATIC), size 15 % 10 = 5, and label on because 15034 / 10000 is 1.
  const int raw = slot.attributes;
  int colour = raw % 20;
  bool circle = (raw % 100) / 20 == 1;
  int mode = (raw / 100) % 10;
  int size = (raw / 1000) % 10;
  bool label = raw / 10000 > 0;
  if (const auto f = AskField(program, "Enter Satellite Abbreviation:          ", kKeepHint)) {
    slot.abbreviation = roster::FixedText(*f, 5);
    if (slot.abbreviation.find_first_not_of(' ') == std::string::npos) label = false;
  }
  if (const auto f = AskField(program, "Enter Mode (0=STATIC, 1=REAL TIME, 2=OFF): ", kKeepHint)) {
    // ENTER alone and values outside 0 to 2 both mean STATIC; only TAB or ESC keeps the old mode.
    const long m = NumberOf(f).value_or(0);
    mode = m >= 0 && m <= 2 ? static_cast<int>(m) : 0;
  }
  if (const auto f = AskField(program, "Enter satellite color (1 to 15):       ", kKeepHint)) {
    const long c = NumberOf(f).value_or(14);
    colour = c >= 1 && c <= 15 ? static_cast<int>(c) : 14;
  }
  // The size digit is 0 for REAL TIME. A slot switched from there to STATIC and left with TAB is
  // therefore raised from 0 to 3, the smallest icon. Mode OFF keeps the digit it had.
  if (mode == static_cast<int>(roster::RosterMode::kRealTime)) size = 0;
  if (mode == static_cast<int>(roster::RosterMode::kStatic)) {
    if (const auto f = AskField(program, "Enter satellite icon size (3 to 6):    ", kKeepHint))
      size = static_cast<int>(std::clamp<long>(NumberOf(f).value_or(3), 3, 6));
    else
      size = std::clamp(size, 3, 6);
  }
  // Tested on the stored text, so it also covers an abbreviation left unchanged. Without one there
  // is nothing to show as a label, and the question is skipped.
  const bool named = slot.abbreviation.find_first_not_of(' ') != std::string::npos;
  if (!named) {
    label = false;
  } else if (const auto f = AskField(program, "Display satellite Label (0=NO, 1=YES): ", kKeepHint)) {
    label = NumberOf(f).value_or(1) != 0;
  }
  // Relay slots have no circle of visibility: the question is not asked, and a flag already set is
  // dropped.
  if (slotNumber > roster::kRelaySlots) {
    if (const auto f = AskField(program, "Display Cir of Visibility (0=NO, 1=YES): ", kKeepHint))
      circle = NumberOf(f).value_or(0) == 1;
  } else {
    circle = false;
  }
  slot.attributes = roster::PackAttributes(colour, circle, static_cast<roster::RosterMode>(mode), size, label);
  // Comes last and only for a changed number, so retyping the same number keeps the slot's element
  // lines and position.
  if (slot.noradNumber != oldNumber) UsePlaceholder(program, slotNumber);
}

void DisplayModify(core::Program& program) {
  bool secondPage = false;
  for (;;) {
    ShowRosterList(program, secondPage);
    core::ClearRow(program, kEntryRow - 1);
    core::PrintAt(program, kEntryRow - 1, 1, common::ColourRole::kMagenta,
                   "(The maximum Satellite # available is" + common::PlainNumber(roster::kRosterSlots) + ")");
    core::PrintAt(program, kEntryRow, 1, common::ColourRole::kYellow, "Enter Satellite # to edit or press ENTER when done: ");
    const auto field = ReadRosterField(program);
    // ENTER, TAB and ESC all end the list; a number outside the roster merely shows it again.
    if (!field || field->find_first_not_of(' ') == std::string::npos) return;
    const long s = NumberOf(field).value_or(0);
    if (s < 1 || s > roster::kRosterSlots) continue;
    EditSlot(program, static_cast<int>(s));
    // Reopens the list on the page of the slot just edited, for example slot 20 on the second
    // page.
    secondPage = s > 16;
  }
}

void ClearRange(core::Program& program) {
  core::ClearScreen(program);
  core::PrintAt(program, 1, 10, common::ColourRole::kLightGreen, "Clear Static and Real Time Satellites");
  core::PrintAt(program, 3, 1, common::ColourRole::kLightGrey, "NOTE: Slots 1 & 2, assigned to TDRS East and TDRS West,");
  core::PrintAt(program, 4, 1, common::ColourRole::kLightGrey, "      must be cleared MANUALLY using F1.");
  core::PrintAt(program, 6, 1, common::ColourRole::kWhite, "Enter first slot to clear: ");
  const auto firstField = ReadRosterField(program);
  if (!firstField) return;
  // The lower limit keeps the relay slots out of reach whatever is typed, as the note on the
  // screen promises.
  const long first = std::clamp<long>(NumberOf(firstField).value_or(3), roster::kRelaySlots + 1, roster::kRosterSlots);
  core::PrintAt(program, 7, 1, common::ColourRole::kWhite, "Enter last slot to clear:  ");
  const auto lastField = ReadRosterField(program);
  if (!lastField) return;
  // The first slot is the lower limit here, so the range never runs backwards: 10 and then 5
  // clears slot 10 alone, and so does ENTER without a number.
  const long last = std::clamp<long>(NumberOf(lastField).value_or(first), first, roster::kRosterSlots);
  core::PrintAt(program, 9, 1, common::ColourRole::kYellow,
                 "Slots" + common::PlainNumber(static_cast<double>(first)) + " through" +
                     common::PlainNumber(static_cast<double>(last)) + " will be cleared!");
  core::PrintAt(program, 10, 1, common::ColourRole::kYellow, "Press 'Y' to clear, any other key to cancel: ");
  std::string key = core::WaitKey(program);
  // Nothing has been changed up to this point; ENTER counts as a refusal here.
  if (key != "Y" && key != "y") return;
  for (long s = first; s <= last; ++s) ClearSlot(program, static_cast<int>(s));
}

// Makes a slot's element set the current satellite.
void LoadPrimary(core::Program& program, int slotNumber) {
  // Text index 0 has to receive the lines as well as the decoded set, because ShowRosterList
  // decodes the current satellite again from there and would otherwise bring back the previous
  // one.
  program.elementTexts[0] = program.elementTexts[static_cast<std::size_t>(slotNumber + 1)];
  const common::ElementSetText& t = program.elementTexts[0];
  elements::ElementSet& set = program.satellite.elementSet;
  elements::ParseLine1(t.line1, set);
  elements::ParseLine2(t.line2, set);
  set.line1Text = t.line1;
  set.line2Text = t.line2;
  set.satelliteName = t.name;
  // Cuts the trailing blanks of the fixed-width name. For an all-blank name the search returns
  // npos, npos + 1 wraps to 0, and the result is empty.
  set.matchName = t.name.substr(0, t.name.find_last_not_of(' ') + 1);
  program.mission.satelliteSelector = set.matchName;
  // The propagator is reset once the new elements are in place and before the mission is set up
  // with them.
  orbit::ResetPropagator(program.satellite.propagator);
  shell::LookUpLaunch(program);
  shell::SetUpMission(program, set.matchName);
}

void SelectPrimaryOrTarget(core::Program& program, bool target) {
  const std::string kind = target ? "TARGET" : "PRIMARY";
  ShowRosterList(program, false);
  core::PrintAt(program, kEntryRow, 1, common::ColourRole::kYellow,
                 "Enter New " + kind + " Satellite #" + (target ? ", '0' to cancel," : "") + " or press ENTER to accept: ");
  const auto field = ReadRosterField(program);
  if (!field || field->find_first_not_of(' ') == std::string::npos) return;
  const long s = NumberOf(field).value_or(-1);
  // Zero cancels only a target; for the primary it fails the range check below and changes
  // nothing.
  if (target && s == 0) {
    program.settings.targetCatalogueNumber = 0;
    return;
  }
  if (s < 1 || s > roster::kRosterSlots) return;
  const roster::RosterSlot& slot = SlotAt(program.roster, static_cast<int>(s));
  const common::ElementSetText& text = program.elementTexts[static_cast<std::size_t>(s + 1)];
  // Refuses an empty slot, the satellite that is already primary, and a slot still holding
  // placeholder text. The empty test must precede the look at the first character.
  if (slot.noradNumber == 0 || slot.noradNumber == PrimaryCatalogueNumber(program) || text.line1.empty() ||
      text.line1[0] != '1')
    return;
  core::ClearScreen(program);
  core::PrintAt(program, 1, 1, common::ColourRole::kYellow, "2-Line Elements for new " + kind + " satellite:");
  core::PrintAt(program, 3, 1, common::ColourRole::kLightGrey, text.name);
  core::PrintAt(program, 4, 1, common::ColourRole::kLightGrey, text.line1);
  core::PrintAt(program, 5, 1, common::ColourRole::kLightGrey, text.line2);
  core::PrintAt(program, 7, 1, common::ColourRole::kLightGrey, "Accept this " + kind + " Satellite [Y/n]: ");
  if (!core::KeyAnswerIsYes(core::WaitKey(program), true)) return;
  if (target) {
    // The target is remembered by catalogue number, not by slot or copied elements, unlike the
    // primary, whose lines are copied.
    program.settings.targetCatalogueNumber = slot.noradNumber;
  } else {
    LoadPrimary(program, static_cast<int>(s));
  }
}

}  // namespace

std::optional<std::string> ReadRosterField(core::Program& program) {
  platform::Screen& screen = program.screen();
  screen.SetCursorVisible(true);
  std::string text;
  for (;;) {
    const std::string key = core::WaitKey(program);
    // May be an empty text, which callers treat differently from the nothing that TAB and ESC
    // give.
    if (key == keys::kEnter) return text;
    if (key == keys::kTab || key == keys::kEscape) return std::nullopt;
    if (key == keys::kBackspace) {
      if (text.empty()) continue;
      text.pop_back();
      // Printing the blank moves the cursor on, so it is set back a second time for the next key.
      const int column = screen.CursorColumn() - 1;
      screen.Locate(screen.CursorRow(), column);
      screen.Print(" ");
      screen.Locate(screen.CursorRow(), column);
      continue;
    }
    // Special keys must be tested above, since this line drops whatever is not a single printable
    // character, and further typing once 60 are held.
    if (key.size() != 1 || key[0] < ' ' || key[0] > '~' || text.size() >= 60) continue;
    text += key;
    core::PrintRole(program, common::ColourRole::kLightGreen, key);
  }
}

void RosterMenu(core::Program& program) {
  for (;;) {
    // Redrawn on each round because the screens called below draw over the menu.
    ShowMenu(program);
    std::string key;
    do {
      key = core::WaitKeyTicking(program);
    } while (key != keys::kEnter && key != keys::kF1 && key != keys::kF2 && key != keys::kF3 && key != keys::kF4 &&
             key != keys::kF5 && key != keys::kF6);
    if (key == keys::kEnter) return;
    if (key == keys::kF1) DisplayModify(program);
    if (key == keys::kF2) SaveConfigurationMenu(program);
    if (key == keys::kF3) ReadConfigurationMenu(program);
    if (key == keys::kF4) SelectPrimaryOrTarget(program, false);
    if (key == keys::kF5) SelectPrimaryOrTarget(program, true);
    if (key == keys::kF6) ClearRange(program);
  }
}

}  // namespace kalviro::shell
