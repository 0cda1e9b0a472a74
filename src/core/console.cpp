/*
 * Paints the text screens and turns what is typed into times, dates, angles and yes/no answers.
 * Texts pass through PrintRole or CentreText, which convert them to code page 437 before the
 * screen gets them. The line editor and the ticking key waits poll through PollKeyTicking; an
 * empty result means that time ran out and lets TickClock redraw the clock lines between two keys.
 * ShowHeader and ClearScreen keep menuClockShown, which decides whether that redraw happens. The
 * parsers touch no program state and report failure through a code beside the value.
 */
#include "core/console.h"

#include <cctype>
#include <cmath>

#include "common/calendar.h"
#include "common/number_text.h"
#include "common/text.h"
#include "platform/keys.h"
#include "core/program_clock.h"

namespace kalviro::core {

namespace {

// A key if one comes before the menu clock lines need their next second (or,
// without them, within the longest wait), else "".
std::string PollKeyTicking(Program& program) {
  if (!program.menuClockShown) return program.platform.PollKeyUntil({});
  return program.platform.PollKeyUntil(platform::WakeUp::AtNextSecond(program.clock.offsetSeconds));
}

}  // namespace

void UseRole(Program& program, common::ColourRole role) { UseRole(program.colours, program.screen(), role); }

void UseRole(common::ColourRoles& colours, platform::Screen& screen, common::ColourRole role) {
  common::SetTextColour(colours, screen, colours.Of(role));
}

void PrintRole(Program& program, common::ColourRole role, std::string_view text) {
  UseRole(program, role);
  program.screen().Print(platform::Utf8ToCp437(text));
}

void PrintAt(Program& program, int row, int column, common::ColourRole role, std::string_view text) {
  program.screen().Locate(row, column);
  PrintRole(program, role, text);
}

void ClearScreen(Program& program) {
  program.screen().ClearScreen();
  // Left set, the flag would let the next TickClock paint clock lines over whatever screen
  // follows.
  program.menuClockShown = false;
}

// The read-only banner takes row 1 and pushes the program name from row 2 to row 3; rows 4 and 5
// stay the same either way.
void ShowTitleBlock(Program& program) {
  const bool readOnly = program.settings.readOnlyMode;
  if (readOnly) {
    UseRole(program, common::ColourRole::kLightRed);
    CentreText(program, "Read-Only Network Version", 1);
  }
  UseRole(program, common::ColourRole::kLightMagenta);
  CentreText(program, "Program MERIDANE PLUS", readOnly ? 3 : 2);
  UseRole(program, common::ColourRole::kYellow);
  CentreText(program, "Space Shuttle and Satellite Orbit Simulation", 4);
  UseRole(program, common::ColourRole::kBrown);
  CentreText(program, " Version " + std::to_string(common::kVersion) + " ", 5);
}

void ShowHeader(Program& program, int clockRow) {
  ShowTitleBlock(program);
  // ShowClockLines prints the texts stored in the clock, so they have to be read first.
  core::ReadClock(program.clock, program.platform.clock());
  ShowClockLines(program, clockRow);
  // TickClock redraws at kMenuClockRow and nowhere else, so a header with its clock on another
  // row, such as kTitleClockRow, keeps the time it was painted with.
  program.menuClockShown = clockRow == kMenuClockRow;
}

void ShowClockLines(Program& program, int row) {
  const common::ProgramClock& c = program.clock;
  const int column = c.clockKindLabel == "Current" ? 20 : 19;
  PrintAt(program, row, column, common::ColourRole::kGreen, c.clockKindLabel + " time:  ");
  PrintRole(program, common::ColourRole::kLightGreen, c.localTimeText + c.zoneLabel);
  PrintRole(program, common::ColourRole::kLightCyan, "   " + c.utcTimeText + program.settings.utcLabel);
  // A host zone's name may get shorter (CET after CEST, " UTC+10:30" after
  // " UTC+11"): blanks take what the longer one left.
  if (c.hostZone) PrintRole(program, common::ColourRole::kLightCyan, std::string(6, ' '));
  PrintAt(program, row + 1, column, common::ColourRole::kGreen, c.clockKindLabel + " date:    ");
  PrintRole(program, common::ColourRole::kLightGreen, c.localDateText + "     ");
  PrintRole(program, common::ColourRole::kLightCyan, c.utcDateText);
  // Remembers which second is on the screen; TickClock compares against it to leave the lines
  // alone until the second changes.
  program.clockLinesSecond = c.localSecondOfMinute;
}

void TickClock(Program& program) {
  if (!program.menuClockShown) return;
  core::ReadClock(program.clock, program.platform.clock());
  if (program.clock.localSecondOfMinute == program.clockLinesSecond) return;
  platform::Screen& screen = program.screen();
  // The position must be taken before ShowClockLines moves the cursor: the line editor echoes and
  // erases relative to it, so a tick in the middle of an entry has to put it back.
  const int row = screen.CursorRow();
  const int column = screen.CursorColumn();
  screen.SetCursorVisible(false);
  ShowClockLines(program, kMenuClockRow);
  // The clock lines end in their own colour; white is set again for the text that is typed next.
  UseRole(program, common::ColourRole::kWhite);
  screen.Locate(row, column);
  screen.SetCursorVisible(true);
}

// Centres within width columns counted from column, and cuts a text that is too long at its right
// end. Conversion comes first because code page 437 has one byte per character, so size() then
// counts screen columns, which UTF-8 bytes would not.
void CentreText(Program& program, std::string_view text, int row, int column, int width) {
  std::string cp = platform::Utf8ToCp437(text);
  if (static_cast<int>(cp.size()) > width) cp.resize(static_cast<std::size_t>(width));
  // Halves go to the even neighbour.
  const int skip = static_cast<int>(std::nearbyint((width - static_cast<int>(cp.size())) / 2.0));
  program.screen().Locate(row, column + skip);
  program.screen().Print(cp);
}

void ClearRow(Program& program, int row) {
  program.screen().Locate(row, 1);
  program.screen().Print(std::string(80, ' '));
  // Printing the 80 blanks moved the cursor away; callers get it back at the start of the emptied
  // row.
  program.screen().Locate(row, 1);
}

// Turns a menu's state code into its word. Signed switches arrive as 1 and -1; code 10 is the one
// whose word depends on the map mode. The trailing blanks cover a longer word left from an earlier
// draw, as "ZOOM " does over "WORLD". An unlisted code gives an empty word.
std::string MenuStateWord(int stateValue, common::MapMode mapMode) {
  switch (stateValue) {
    case 0: case -1: case 30: case 40: return "OFF ";
    case 1: case 23: return "ON  ";
    case 10:
      if (mapMode == common::MapMode::kWorld) return "WORLD";
      if (mapMode == common::MapMode::kZoom) return "ZOOM ";
      return common::IsGlobe(mapMode) ? "ORTHO" : "QUAD ";
    case 11: return "KM ";
    case 13: return "NM ";
    case 14: return "R/D";
    case 15: return "A/A";
    case 16: return "XYZ";
    case 17: return "TGT";
    case 31: return "DOTS";
    case 32: return "LINE";
    case 33: case 43: return "BOTH";
    case 41: return "SATS";
    case 42: return "TDRS";
    default: return "";
  }
}

void MenuLine(Program& program, std::string_view keyText, int stateValue, std::string_view itemText) {
  platform::Screen& screen = program.screen();
  const int row = screen.CursorRow();
  PrintAt(program, row, 10, common::ColourRole::kYellow, keyText);
  int column = 17;
  // kNoState is -100 and fails this test, so the item text moves left to column 17; with a state,
  // the word stands there and the text starts at 25.
  if (stateValue >= -99) {
    PrintAt(program, row, 17, common::ColourRole::kLightGreen, MenuStateWord(stateValue, program.settings.mapMode));
    column = 25;
  }
  // The part from the first parenthesis on is printed in magenta. Without one, find gives npos and
  // substr takes the whole text.
  const std::size_t paren = itemText.find('(');
  PrintAt(program, row, column, common::ColourRole::kLightCyan, itemText.substr(0, paren));
  if (paren != std::string_view::npos) PrintRole(program, common::ColourRole::kMagenta, itemText.substr(paren));
  screen.NewLine();
}

void SelectPrompt(Program& program) {
  PrintAt(program, program.screen().CursorRow(), 10, common::ColourRole::kYellow, "Select desired function:  ");
}

// The dereference relies on the default LineEntry not being escapable: nullopt is returned for an
// escapable entry and in no other case.
std::string EditLine(Program& program) { return *EditLine(program, LineEntry{}); }

std::optional<std::string> EditLine(Program& program, const LineEntry& entry) {
  platform::Screen& screen = program.screen();
  std::string text;
  std::string key = entry.firstKey;
  // An empty firstKey is handled like a poll that timed out: the clock ticks and the loop goes on
  // to read a real key.
  for (;; key = PollKeyTicking(program)) {
    if (key.empty()) {
      TickClock(program);
      continue;
    }
    if (key == platform::keys::kEnter) return text;
    if (key == platform::keys::kEscape && entry.escapable) return std::nullopt;
    if (key == platform::keys::kCtrlC && entry.ctrlCEnds) throw platform::ExitRequest{0};
    if (key == platform::keys::kBackspace) {
      // With nothing typed, BACKSPACE does nothing, so it cannot eat into the prompt to the left.
      if (!text.empty()) {
        text.pop_back();
        const int column = std::max(1, screen.CursorColumn() - 1);
        const int row = screen.CursorRow();
        screen.Locate(row, column);
        screen.Print(" ");
        // Printing the blank moved the cursor on again; it goes back so that the next character
        // lands in the freed place.
        screen.Locate(row, column);
      }
      continue;
    }
    if (key.size() != 1) continue;
    const auto c = static_cast<unsigned char>(key[0]);
    if (c < ' ' || (entry.printableAscii && c > '~')) continue;
    // Typing stops once the cursor stands on the last column: in an 80-column mode the last
    // character accepted goes into column 79, and the echo does not wrap. ENTER and BACKSPACE are
    // handled above and still work there.
    if (entry.withinRow && screen.CursorColumn() >= screen.Mode().columns) continue;
    const std::string typed = entry.upperCase ? common::Upper(key) : key;
    text += typed;
    screen.Print(typed);
  }
}

// Returns the key that ended the wait, so the caller can tell ENTER from SPACE; other keys are
// dropped.
std::string ConfirmPrompt(Program& program) {
  PrintRole(program, common::ColourRole::kWhite, "_");
  program.screen().SetCursorVisible(false);
  for (;;) {
    const std::string key = WaitKeyTicking(program);
    if (key == platform::keys::kEnter) return key;
    if (key == " ") {
      program.clock.simulatedOffsetDays = 0.0;
      // Has to follow the line above, so that it works on the offset already set to zero.
      core::SplitOffset(program.clock);
      return key;
    }
  }
}

void AnyKeyPrompt(Program& program) {
  program.screen().SetCursorVisible(true);
  program.screen().Print("Press any key to continue ... ");
  // This wait does not tick: clock lines on the screen stand still until the key comes.
  if (WaitKey(program) == platform::keys::kCtrlC) throw platform::ExitRequest{0};
}

std::string WaitKey(Program& program) { return program.platform.WaitKey(); }

std::string WaitKeyTicking(Program& program) {
  for (;;) {
    std::string key = PollKeyTicking(program);
    if (!key.empty()) return key;
    TickClock(program);
  }
}

std::string KeyWithin(Program& program) {
  platform::Clock& clock = program.platform.clock();
  // Monotonic time keeps the half second the same length even when the host's clock is set
  // meanwhile.
  const double until = clock.MonotonicSeconds() + 0.5;
  // A poll may come back empty before its time, so the loop asks again until the deadline; the do
  // form polls at least once.
  do {
    std::string key = program.platform.PollKeyUntil(platform::WakeUp::At(until));
    if (!key.empty()) return key;
  } while (clock.MonotonicSeconds() < until);
  return "";
}

// The default counts for ENTER alone. Any other key that does not begin with Y or y is a no, even
// where the default is yes.
bool KeyAnswerIsYes(const std::string& key, bool defaultYes) {
  if (key == platform::keys::kEnter) return defaultYes;
  return !key.empty() && std::toupper(static_cast<unsigned char>(key[0])) == 'Y';
}

// The first character is taken as typed: " y" with a leading blank is a no.
bool LineAnswerIsYes(const std::string& line, bool defaultYes) {
  if (line.empty()) return defaultYes;
  return std::toupper(static_cast<unsigned char>(line[0])) == 'Y';
}

// Adds up hours, minutes and seconds: "12:30:36U" gives 12 + 0.5 + 0.01 = 12.51 with kind 2. Parts
// are not checked for range, so "10:90" gives 11.5; limits are up to the caller.
ParsedTime ParseTime(std::string_view text) {
  const std::string t = common::Upper(text);
  if (t.empty()) return {};
  ParsedTime parsed;
  std::size_t length = 0;
  parsed.hours = common::LeadingNumber(t, &length);
  if (length == 0) return {0.0, -1};
  // Only the last character decides the kind, U or G meaning UTC; the text is in upper case by
  // now, so "u" and "g" count too.
  parsed.kind = (t.back() == 'U' || t.back() == 'G') ? 2 : 1;
  auto separatorAfter = [&](std::size_t from) {
    std::size_t at = t.find(':', from);
    // Commas separate as well ("12,30"), but one is looked for only when no colon is left.
    if (at == std::string::npos) at = t.find(',', from);
    return at;
  };
  const std::size_t first = separatorAfter(0);
  if (first != std::string::npos) {
    parsed.hours += common::LeadingNumber(std::string_view(t).substr(first + 1)) / 60.0;
    const std::size_t second = separatorAfter(first + 1);
    if (second != std::string::npos) parsed.hours += common::LeadingNumber(std::string_view(t).substr(second + 1)) / 3600.0;
  }
  return parsed;
}

// Tries the special forms by their prefix first, then reads month/day/year. "+1.5" gives the
// reference date plus 1.5 days, and "MJD49353" gives 49353 + 2400000.5 = 2449353.5. No zone shift
// is applied: kind 2 just tells the caller that the day was meant in UTC.
ParsedDate ParseDate(std::string_view text, double referenceDate) {
  const std::string t = common::Upper(text);
  const std::string_view v(t);
  auto after = [&](std::size_t n) { return common::LeadingNumber(v.substr(std::min(n, v.size()))); };
  auto startsWith = [&](std::string_view prefix) { return v.substr(0, prefix.size()) == prefix; };
  if (startsWith("#")) return {std::trunc(referenceDate) + 0.5, 3};
  if (startsWith("*")) return {referenceDate, 3};
  if (startsWith("+")) return {referenceDate + after(1), 3};
  if (startsWith("-")) return {referenceDate - after(1), 3};
  if (startsWith("JD")) return {after(2), 3};
  if (startsWith("DJD")) return {after(3) + 2415020.0, 3};
  if (startsWith("MJD")) return {after(3) + 2400000.5, 3};
  if (startsWith("TJD")) return {after(3) + 2440000.5, 3};
  if (startsWith("GSD")) return {(after(3) - 0.671104312) / 1.00273790934, 3};

  ParsedDate parsed;
  parsed.kind = (!t.empty() && t.back() == 'U') ? 2 : 1;
  std::size_t monthLength = 0;
  const int month = static_cast<int>(std::lround(common::LeadingNumber(v, &monthLength)));
  // A text that does not begin with the month is no date ("abc").
  if (!t.empty() && monthLength == 0) return {0.0, -26};
  // These stand when the text leaves out the day or the year: "3" alone is 1 March 1994.
  int day = 1;
  int year = 1994;
  const std::size_t slash = t.find('/');
  if (slash != std::string::npos) {
    if (t.substr(0, slash).find('.') != std::string::npos) parsed.kind = 3;
    day = static_cast<int>(std::lround(after(slash + 1)));
    const std::size_t slash2 = t.find('/', slash + 1);
    if (slash2 != std::string::npos) year = static_cast<int>(std::lround(after(slash2 + 1)));
  }
  // Two-digit years run from 1950 to 2049: 49 becomes 2049 and 50 becomes 1950. This must come
  // before the leap-year tests, which need the full year.
  if (year >= 0 && year <= 49) {
    year += 2000;
  } else if (year >= 50 && year <= 99) {
    year += 1900;
  }
  // These ten days do not exist: in the Gregorian reform 4 October 1582 was followed by the 15th.
  if (year == 1582 && month == 10 && day >= 5 && day <= 14) return {0.0, -24};
  if (month < 0 || month > 12) return {0.0, -26};
  // Tested ahead of the month lengths, which would otherwise report 29 February of a common year
  // as -26 instead of its own code -25.
  if (month == 2 && day == 29 && !common::IsLeapYear(year)) return {0.0, -25};
  int length = 31;
  if (month == 2) {
    length = common::IsLeapYear(year) ? 29 : 28;
  } else if (month == 4 || month == 6 || month == 9 || month == 11) {
    length = 30;
  }
  if (day < 0 || day > length) return {0.0, -26};
  parsed.julianDate = common::JulianDateOfDay(day, month, year);
  return parsed;
}

ParsedAngle ParseAngle(std::string_view text) {
  if (text.empty()) return {0.0, 0};
  if (text == "*") return {0.0, -1};
  const bool negative = text.find('-') != std::string_view::npos;
  double degrees = std::fabs(common::LeadingNumber(text));
  const std::size_t comma = text.find(',');
  if (comma != std::string_view::npos) {
    degrees += std::fabs(common::LeadingNumber(text.substr(comma + 1))) / 60.0;
    const std::size_t comma2 = text.find(',', comma + 1);
    if (comma2 != std::string_view::npos) degrees += std::fabs(common::LeadingNumber(text.substr(comma2 + 1))) / 3600.0;
  }
  return {negative ? -degrees : degrees, 1};
}

ParsedAngle ReadAngle(Program& program) { return ParseAngle(EditLine(program)); }

// Cuts the path from the left, drive, then directory, then name and extension: "C:\ORB\DATA.TLE"
// gives "C:", "\ORB", "DATA" and ".TLE". Parts that do not occur stay empty.
PathParts SplitPath(std::string_view path) {
  PathParts parts;
  std::string_view rest = path;
  const std::size_t colon = rest.rfind(':');
  if (colon != std::string_view::npos) {
    parts.drive = std::string(rest.substr(0, colon + 1));
    rest.remove_prefix(colon + 1);
  }
  // Both separators count: stored paths may come from either kind of system.
  const std::size_t separator = rest.find_last_of("\\/");
  if (separator != std::string_view::npos) {
    parts.directory = std::string(rest.substr(0, separator + 1));
    // The closing separator is dropped, except for the root directory, which consists of nothing
    // else.
    if (parts.directory.size() > 1) parts.directory.pop_back();
    rest.remove_prefix(separator + 1);
  }
  // Searched after the directory has been cut off, so a dot in a directory's name is not taken for
  // the start of an extension.
  const std::size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos) {
    parts.name = std::string(rest);
  } else {
    parts.name = std::string(rest.substr(0, dot));
    parts.extension = std::string(rest.substr(dot));
  }
  return parts;
}

std::string CurrentDirectory(Program& program) {
  std::string directory = program.platform.files.CurrentDirectory();
  if (directory.empty() || (directory.back() != '/' && directory.back() != '\\')) directory += '/';
  return directory;
}

std::string DistanceText(double nauticalMiles, common::Switch unitsNm) {
  // Both pictures are nine characters wide, so the unit that follows stays in its column.
  const char* picture = std::fabs(nauticalMiles) >= 1000000.0 ? "#######.#" : "######.##";
  if (common::IsOn(unitsNm)) return common::FormatPicture(picture, nauticalMiles) + " nm";
  return common::FormatPicture(picture, nauticalMiles * 1.852) + " km";
}

std::string CountdownText(common::ColourRoles& colours, platform::Screen& screen, double seconds,
                          common::ColourRole role) {
  // 59940 s is 999:00, the most that three minute digits are used for. The blank result returns
  // before UseRole and leaves the text colour as it was.
  if (seconds > 59940.0 || seconds < 0.0) return std::string(6, ' ');
  const long r = static_cast<long>(seconds + 0.5);
  // The limit is tested on the rounded seconds, so colour and digits change together: 120.4 s
  // shows 2:00 in yellow, 120.5 s shows 2:01 in the role's colour.
  UseRole(colours, screen, r >= 121 ? role : common::ColourRole::kYellow);
  const std::string minutes = std::to_string(r / 60);
  // Pads the minutes to three places: 75 s gives two blanks and "1:15". The min keeps the unsigned
  // subtraction from wrapping.
  return std::string(3 - std::min<std::size_t>(3, minutes.size()), ' ') + minutes + ":" + common::TwoDigits(static_cast<int>(r % 60));
}

}  // namespace kalviro::core
