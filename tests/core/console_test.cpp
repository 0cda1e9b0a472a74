/*
 * Checks the console's parsers, text builders, menu drawing and line editor against fixed results.
 * The parser tests run tables of inputs and tell usable entries, with a kind above 0, from empty
 * or refused ones. The drawing and editing tests use a test program whose screen can be read cell
 * by cell and whose keys are queued before the editor is called, so the order of the pushes is the
 * order of typing.
 */
#include "core/console.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/calendar.h"
#include "platform/errors.h"
#include "support/test_program.h"

namespace kalviro::shell {
namespace {

TEST(Console, ParseTime) {
  struct Case {
    const char* text;
    double hours;
    int kind;
  };
  // Commas work like colons, and the last part may have decimals: "13:45.5" is 13 + 45.5 / 60 =
  // 13.758333 hours. A closing U or G in either case gives kind 2. Empty text is kind 0, apart
  // from the -1 of text that is no time, so callers can tell them apart.
  const Case cases[] = {
      {"8", 8, 1},          {"8:30G", 8.5, 2},          {"13:45:30", 13.758333333333333, 1},
      {"13,45,30", 13.758333333333333, 1}, {"13.7583", 13.7583, 1}, {"13:45.5", 13.758333333333333, 1},
      {"13:45:30u", 13.758333333333333, 2}, {"", 0, 0},
      // No time at all: the item it was typed for stays as it was.
      {"abc", 0, -1}, {"U", 0, -1}, {":30", 0, -1}, {" x12", 0, -1},
  };
  for (const auto& c : cases) {
    const core::ParsedTime t = core::ParseTime(c.text);
    EXPECT_NEAR(t.hours, c.hours, 1e-9) << c.text;
    EXPECT_EQ(t.kind, c.kind) << c.text;
  }
}

TEST(Console, ParseDate) {
  // A moment at 18h on a day in 1994, so entries without a year must come out in 1994. The
  // fraction also separates "#", the start of that day, from "*", the reference itself.
  const double reference = 2449505.75;
  struct Case {
    const char* text;
    double julianDate;
    int kind;
  };
  // Refusals have their own kinds: -25 for 29 February in a common year, -24 for a day dropped in
  // the calendar change of October 1582, and -26 for other impossible dates or no date. The
  // prefixed day counts add their epoch, so MJD49900 is 49900 + 2400000.5.
  const Case cases[] = {
      {"7/4", common::JulianDateOfDay(4, 7, 1994), 1},
      {"7/4/1776", common::JulianDateOfDay(4, 7, 1776), 1},
      {"7/4/76", common::JulianDateOfDay(4, 7, 1976), 1},
      {"7/4/05U", common::JulianDateOfDay(4, 7, 2005), 2},
      {"2/29/93", 0, -25},
      {"2/29/96", common::JulianDateOfDay(29, 2, 1996), 1},
      {"10/10/1582", 0, -24},
      {"13/1/94", 0, -26},
      {"4/31/94", 0, -26},
      {"MJD49900", 2449900.5, 3},
      {"JD2451545", 2451545.0, 3},
      {"DJD35000", 2450020.0, 3},
      {"TJD9000", 2449000.5, 3},
      {"#", 2449505.5, 3},
      {"*", reference, 3},
      {"+3", reference + 3, 3},
      {"-2.5", reference - 2.5, 3},
      {"7.5/4", common::JulianDateOfDay(4, 8, 1994), 3},
      {"abc", 0, -26},
      {"/4/94", 0, -26},
  };
  for (const auto& c : cases) {
    const core::ParsedDate d = core::ParseDate(c.text, reference);
    EXPECT_EQ(d.kind, c.kind) << c.text;
    // A refused row's date is only a filler, so it is not compared.
    if (c.kind > 0) {
      EXPECT_DOUBLE_EQ(d.julianDate, c.julianDate) << c.text;
    }
  }
}

TEST(Console, ParseAngleAndSplitPath) {
  // A minus sign on either part makes the whole angle negative: 33 + 45 / 60 = 33.75, then the
  // sign. Minutes are not subtracted from the degrees.
  EXPECT_DOUBLE_EQ(core::ParseAngle("-33,45").degrees, -33.75);
  EXPECT_DOUBLE_EQ(core::ParseAngle("33,-45").degrees, -33.75);
  EXPECT_NEAR(core::ParseAngle("40,15,36").degrees, 40.26, 1e-12);
  EXPECT_EQ(core::ParseAngle("").result, 0);
  EXPECT_EQ(core::ParseAngle("*").result, -1);
  EXPECT_EQ(core::ParseAngle("12.5").result, 1);

  struct Case {
    const char* path;
    const char* drive;
    const char* directory;
    const char* name;
    const char* extension;
  };
  // The directory loses its closing separator unless it is the root, and the extension starts at
  // the last dot. Both kinds of slash are accepted.
  const Case cases[] = {
      {"C:\\TLE\\NASA.TXT", "C:", "\\TLE", "NASA", ".TXT"},
      {"C:\\TLE\\", "C:", "\\TLE", "", ""},
      {"NAME", "", "", "NAME", ""},
      {"C:\\A.B.C", "C:", "\\", "A.B", ".C"},
      {"\\", "", "\\", "", ""},
      {"/home/user/tle/amateur-sats.txt", "", "/home/user/tle", "amateur-sats", ".txt"},
  };
  for (const auto& c : cases) {
    const core::PathParts p = core::SplitPath(c.path);
    EXPECT_EQ(p.drive, c.drive) << c.path;
    EXPECT_EQ(p.directory, c.directory) << c.path;
    EXPECT_EQ(p.name, c.name) << c.path;
    EXPECT_EQ(p.extension, c.extension) << c.path;
  }
}

TEST(Console, DistanceAndCountdownTexts) {
  // The input is in nautical miles, so 100 becomes 185.20 km. The number fills nine characters,
  // and a decimal is given up when two would not fit.
  EXPECT_EQ(core::DistanceText(1234.5, common::Switch::kOn), "  1234.50 nm");
  EXPECT_EQ(core::DistanceText(100, common::Switch::kOff), "   185.20 km");
  EXPECT_EQ(core::DistanceText(2000000, common::Switch::kOn), "2000000.0 nm");

  testing::TestProgram t;
  struct Case {
    double seconds;
    const char* text;
    int colour;
  };
  // 59940 seconds, or 999:00, is the largest value shown; beyond it and below zero the text is six
  // blanks. The change of colour goes by the rounded second: 120.4 counts as 120 and gives 14,
  // while 120.5 counts as 121 and gives 10.
  const Case cases[] = {{307, "  5:07", 10}, {7425, "123:45", 10}, {59940, "999:00", 10},
                        {59940.5, "      ", -1}, {-1, "      ", -1}, {120.4, "  2:00", 14}, {120.5, "  2:01", 10}};
  for (const auto& c : cases) {
    // A colour none of the rows expects is set first, so blank texts can be seen to leave it
    // alone.
    t.platform.screen.SetTextColour(3);
    EXPECT_EQ(core::CountdownText(t.program.colours, t.program.screen(), c.seconds, common::ColourRole::kLightGreen), c.text) << c.seconds;
    EXPECT_EQ(t.platform.screen.TextColour(), c.colour < 0 ? 3 : c.colour) << c.seconds;
  }
}

TEST(Console, CentreTextAndMenuLine) {
  testing::TestProgram t;
  t.platform.screen.SetTextMode(25);
  // Lengths 7 and 9 both start in column 37. Their halves, 3.5 and 4.5, both come to 4 when halves
  // round to even, and 41 - 4 is 37.
  CentreText(t.program, "1234567", 3);
  CentreText(t.program, "123456789", 4);
  EXPECT_EQ(t.platform.screen.Cell(3, 37).character, '1');
  EXPECT_EQ(t.platform.screen.Cell(4, 37).character, '1');
  EXPECT_EQ(t.platform.screen.Cell(3, 36).character, ' ');

  t.platform.screen.Locate(10, 1);
  MenuLine(t.program, "F3", 1, "Ground track (DOTS or LINE)");
  const auto& s = t.platform.screen;
  EXPECT_EQ(s.TextLines()[9], "         F3     ON      Ground track (DOTS or LINE)");
  // The key, the state, the text and its bracketed part each have their own colour, checked at
  // their first characters. The cursor must then be on the next row for a following line.
  EXPECT_EQ(s.Cell(10, 10).foreground, 14);
  EXPECT_EQ(s.Cell(10, 17).foreground, 10);
  EXPECT_EQ(s.Cell(10, 25).foreground, 11);
  EXPECT_EQ(s.Cell(10, 38).foreground, 5);
  EXPECT_EQ(s.CursorRow(), 11);
  EXPECT_EQ(core::MenuStateWord(10, common::MapModeFromCode(0)), "WORLD");
  EXPECT_EQ(core::MenuStateWord(10, common::MapModeFromCode(300)), "QUAD ");
  EXPECT_EQ(core::MenuStateWord(10, common::MapModeFromCode(600)), "ORTHO");
  EXPECT_EQ(core::MenuStateWord(100, common::MapModeFromCode(0)), "");
}

TEST(Console, EditLineEditsAndEchoes) {
  testing::TestProgram t;
  t.platform.screen.SetTextMode(25);
  t.platform.screen.Locate(5, 10);
  // Backspace removes the "b", and ESC and F1 add nothing, which leaves "ac". The echo must lose
  // the "b" as well.
  for (const char* k : {"a", "b", "\b", "c", "\x1b"}) t.platform.PushKey(k);
  t.platform.PushKey(platform::keys::kF1);
  t.platform.PushKey("\r");
  EXPECT_EQ(EditLine(t.program), "ac");
  EXPECT_EQ(t.platform.screen.TextLines()[4], "         ac");
}

// The dialogues' entries: a first key already read, upper case, ESC to
// cancel, CTRL-C to end, and no typing past the end of the row.
TEST(Console, EditLineForDialogues) {
  core::LineEntry entry;
  entry.firstKey = "t";
  entry.escapable = true;
  entry.ctrlCEnds = true;
  entry.upperCase = true;
  entry.printableAscii = true;
  entry.withinRow = true;
  {
    testing::TestProgram t;
    t.platform.screen.SetTextMode(25);
    t.platform.screen.Locate(3, 77);
    // The first key takes column 77, so only "L" and "E" still fit before the last column. The
    // byte above 127 is dropped without using a place, and the later characters find no room.
    for (const char* k : {"l", "\x81", "e", ".", "t", "x", "\r"}) t.platform.PushKey(k);
    // The last column stays free.
    EXPECT_EQ(EditLine(t.program, entry), std::optional<std::string>("TLE"));
    EXPECT_EQ(t.platform.screen.TextLines()[2], std::string(76, ' ') + "TLE");
  }
  {
    testing::TestProgram t;
    // ESC gives no value at all rather than the "a" typed so far, so a caller can tell cancelling
    // from an empty entry.
    for (const char* k : {"a", "\x1b"}) t.platform.PushKey(k);
    EXPECT_EQ(EditLine(t.program, entry), std::nullopt);
  }
  {
    testing::TestProgram t;
    t.platform.PushKey(platform::keys::kCtrlC);
    EXPECT_THROW(EditLine(t.program, entry), platform::ExitRequest);
  }
  // The plain editor keeps ESC and CTRL-C out of the text and goes on.
  testing::TestProgram t;
  for (const char* k : {"\x1b", "\x03", "a", "\r"}) t.platform.PushKey(k);
  EXPECT_EQ(EditLine(t.program), "a");
}

}  // namespace
}  // namespace kalviro::shell
