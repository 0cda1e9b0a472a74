// The element-file dialogue driven key by key, as a user would.

#include "shell/element_file_selection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "elements/selection_fixtures.h"
#include "platform/keys.h"
#include "core/console.h"
#include "shell/mission_file.h"
#include "support/test_program.h"

namespace kalviro::elements {
namespace {

namespace keys = platform::keys;
using kalviro::testing::kHst1;
using kalviro::testing::kHst2;
using kalviro::testing::kIss1;
using kalviro::testing::kIss2;

// Drives the element-file dialogue with scripted keys and checks the screens it shows, the value
// it returns and the program state it leaves. A test builds a Dialogue from a key list, changes
// settings, files or mission data where its case needs it, and then calls Run, so such changes
// must come before Run. The scripted keys keep the screen as it stood at each request for a key,
// so Screen(n) is what the user saw before pressing key n, counted from 0. Typed text counts one
// key per character, which is how the screen indexes in the tests are worked out.
std::vector<std::string> Keys(std::initializer_list<std::string> parts) {
  std::vector<std::string> out;
  for (const std::string& part : parts) {
    // A key code that starts with NUL or has a single character stays whole; splitting a longer
    // code would feed the dialogue two keys in place of one. Thus {kEnter, "#25544", kEnter,
    // kEnter} becomes 1 + 6 + 1 + 1 = 9 keys.
    if (part.size() > 1 && part[0] != '\0') {
      for (char c : part) out.emplace_back(1, c);  // typed text
    } else {
      out.push_back(part);
    }
  }
  return out;
}

bool Shows(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

class Dialogue {
 public:
  // The defaults make an interactive run over one sample file, with both bracketed answers already
  // filled in. An empty fileText writes no file at all, which leaves the directory without
  // SETS.TXT.
  explicit Dialogue(std::vector<std::string> keyList, const std::string& fileText = kalviro::testing::SampleElementFile())
      : keys(std::move(keyList)) {
    t.platform.AttachFrontend(&keys);
    if (!fileText.empty()) kalviro::testing::WriteTextFile(t.directory.File("SETS.TXT"), fileText);
    common::Settings& s = t.program.settings;
    s.elementDirectory = t.platform.files.CurrentDirectory();
    s.elementFileName = "SETS.TXT";
    // Active makes the dialogue ask for the file and the satellite. The tests of a first resume
    // set Restored instead, which searches the stored file before any question.
    t.program.mission.resumeState = common::ResumeState::Active;
    t.program.mission.satelliteSelector = "#25544";
    // The program clock a day after the sample sets' epochs: no age warning.
    t.program.clock.utcJulianDate = 2458139.5;
  }
  // Running out of scripted keys surfaces here as an exception. It is turned into a test failure
  // that prints the last screen, and -99 is returned so that the caller's own checks still run and
  // report.
  int Run() {
    try {
      return shell::SelectElementSet(t.program);
    } catch (const kalviro::testing::KeysUsedUp&) {
      ADD_FAILURE() << "the dialogue asked for more keys; it showed:\n" << Last();
      return -99;
    }
  }
  // An index past the last recorded screen gives an empty string, so a wrong key count shows up as
  // a failed text check and not as a read out of range.
  std::string Screen(std::size_t i) const { return i < keys.Screens().size() ? keys.Screens()[i] : ""; }
  std::string Last() const { return keys.Screens().empty() ? "" : keys.Screens().back(); }
  // The screen of the first key asked for while it showed text.
  std::string ScreenShowing(const std::string& text) const {
    for (const auto& s : keys.Screens())
      if (Shows(s, text)) return s;
    return "";
  }
  // The dialogue may change the current directory and the text mode while it runs. Whichever way
  // it ends, the start directory and the 25-row screen have to be back, or later relative file
  // names would resolve elsewhere.
  void ExpectBackWhereItStarted() {
    EXPECT_EQ(t.platform.files.CurrentDirectory(), t.platform.files.StartDirectory());
    EXPECT_EQ(t.platform.screen.Mode().rows, 25);
  }

  // Declared before keys and so built first; the constructor attaches the keys in its body, when
  // both objects exist.
  kalviro::testing::TestProgram t;
  kalviro::testing::ScriptedKeys keys;
};

TEST(ElementFileDialogue, AcceptsTheSetFoundByCatalogueNumber) {
  Dialogue d(Keys({keys::kEnter, "#25544", keys::kEnter, keys::kEnter}));
  kalviro::testing::WriteTextFile(d.t.directory.File(shell::kMissionFileName), "25544,2451146.75,0\r\n");
  // The mission file is written after the program object was built, so its presence is flagged by
  // hand.
  d.t.program.missionFilePresent = true;
  EXPECT_EQ(d.Run(), shell::kSatelliteSelected);
  // One key for the list, six for "#25544", one to end the selector and one to accept the set.
  EXPECT_EQ(d.keys.KeysUsed(), 9u);
  const core::Program& p = d.t.program;
  EXPECT_EQ(p.satellite.elementSet.matchName, "ISS (ZARYA)");
  // The slot name is padded to 15 characters, here 11 plus 4 blanks, while matchName and the
  // selector hold the name without the padding.
  EXPECT_EQ(p.elementTexts[0].name, "ISS (ZARYA)    ");
  EXPECT_EQ(p.elementTexts[0].line1, kIss1);
  EXPECT_EQ(p.elementTexts[0].line2, kIss2);
  // The selector started as "#25544"; accepting the set replaces it with the name of the satellite
  // found.
  EXPECT_EQ(p.mission.satelliteSelector, "ISS (ZARYA)");
  EXPECT_EQ(p.mission.catalogueText, "25544");
  EXPECT_DOUBLE_EQ(p.mission.launchTime, 2451146.75);  // looked up in the mission file
  EXPECT_EQ(p.mission.metMode, 1);
  EXPECT_FALSE(p.satellite.propagator.initialised);
  d.ExpectBackWhereItStarted();

  const std::string list = d.Screen(0);
  EXPECT_TRUE(Shows(list, "Select NASA/NORAD 2-Line Elements File\n\nEnter 2-Line Filename  [SETS.TXT]:\n"
                          "Use ARROW KEYS, press ENTER to use the current default file\n"
                          "shown in square brackets [...], or press ESC to CANCEL.\n"
                          "Press F5 to fetch current element files (the default groups).\n"
                          " 1 matching files in directory "))
      << list;
  EXPECT_TRUE(Shows(list, "\n\nSETS.TXT\n")) << list;
  const std::string prompt = d.Screen(1);
  EXPECT_TRUE(Shows(prompt, "Enter 2-Line Filename  [SETS.TXT]:        SETS.TXT\n"  // the answer from column 43
                            "Enter Satellite Name/#nnnnn  [#25544]:\n"
                            "(Enter '*' to match any satellite name, '&' for AUTO UPDATE)\n"))
      << prompt;
  // The last key asked for was the one that accepts the set, so this is the page with the set's
  // data.
  const std::string accept = d.Last();
  // The fragments are looked up one by one, so a failure names the field that differs. The epoch
  // shows the conversion: 18020.89808844 is day 20 of 2018, and 0.89808844 of 86400 s is 77594.841
  // s, or 21:33:14.841.
  const char* lines[] = {
      "-- Space stations --\n\n Satellite Name:              ISS (ZARYA)\n",
      " Satellite NORAD Number:      #25544\n",
      " Elements File:               SETS.TXT\n",
      " Elements File Record#:       1\n\n",
      " Element Set Number:          999\n",
      " Elements Epoch:              18020.89808844\n                              20 JAN 2018 @ 21:33:14.841 UTC\n",
      " Orbit # at Epoch:            9561\n",
      " Launch Year:                 1998\n Launch Number:               67\n Launch Piece:                A\n",
      " Inclination:                 51.6424\n",
      " Mean Motion:                 15.5419008\n",
      " BSTAR Drag:                  3.855D-05\n\n Press ENTER to ACCEPT this satellite, OR\n"
      " Press any other key to REJECT and continue searching:\n",
  };
  for (const char* line : lines) EXPECT_TRUE(Shows(accept, line)) << line << "\nin\n" << accept;
}

TEST(ElementFileDialogue, WarnsOfAnEpochFarFromTheProgramClock) {
  struct Case {
    double clockJulianDate;
    const char* warning;  // "" for none
  };
  // The sample ISS epoch is JD 2458139.3980884.
  const Case cases[] = {
      {2458139.5 + 13.8, ""},
      {2458139.5 + 14.0, "Orbit # at Epoch:            9561          Epoch is 14 days old\n"
                         " Launch Year:                 1998          Fresh sets: kalviro update\n"},
      {2458139.3980884 + 3258.9, "Epoch is 3258 days old"},
      {2458139.3980884 - 20.5, "Epoch is 20 days ahead"},
  };
  for (const Case& c : cases) {
    Dialogue d(Keys({keys::kEnter, "#25544", keys::kEnter, keys::kEnter}));
    // Replaces the clock the constructor set, and must do so before Run.
    d.t.program.clock.utcJulianDate = c.clockJulianDate;
    ASSERT_EQ(d.Run(), shell::kSatelliteSelected);
    const std::string accept = d.Last();
    // An empty text is found in any screen, so the case without a warning has to look for the two
    // fragments that must be absent.
    if (std::string(c.warning).empty()) {
      EXPECT_FALSE(Shows(accept, "Epoch is")) << accept;
      EXPECT_FALSE(Shows(accept, "kalviro update")) << accept;
    } else {
      EXPECT_TRUE(Shows(accept, c.warning)) << c.warning << "\nin\n" << accept;
    }
  }
}

// "N", "N" and " " answer the two matches and the message that follows them. The search then
// returns to the file list, where ESC is what ends the dialogue with kSelectionFailed.
TEST(ElementFileDialogue, RejectingEveryMatchEndsAtTheListNotTheMenu) {
  Dialogue d(Keys({keys::kEnter, "tian", keys::kEnter, "N", "N", " ", keys::kEscape}));
  EXPECT_EQ(d.Run(), shell::kSelectionFailed);
  EXPECT_EQ(d.keys.KeysUsed(), 10u);
  // Keys 0 to 5 are ENTER, the four letters and ENTER, so the first match is on the screen at key
  // 6. The letters were typed in lower case and still match.
  EXPECT_TRUE(Shows(d.Screen(6), "Satellite Name:              TIANGONG 1\n")) << d.Screen(6);
  EXPECT_TRUE(Shows(d.Screen(7), "Satellite Name:              TIANGONG-2\n")) << d.Screen(7);
  EXPECT_TRUE(Shows(d.Screen(8), "Satellite 'TIAN' not found!\nPress any key to continue ...")) << d.Screen(8);
  EXPECT_TRUE(Shows(d.Screen(9), "Enter 2-Line Filename  [SETS.TXT]:")) << d.Screen(9);
  // The selector offered next is the one the prompt would show; the last
  // candidate stays in slot 0.
  EXPECT_EQ(d.t.program.mission.satelliteSelector, "TIA");
  // A rejected candidate has already been copied to slot 0 and is not taken out again. Code that
  // reads the slot after a failed selection must reckon with that.
  EXPECT_EQ(d.t.program.elementTexts[0].name, "TIANGONG-2     ");
  d.ExpectBackWhereItStarted();
}

// The number after the star is a record number in the file. Rejecting record 3 with "X" goes on to
// the set after it without a new question, and ENTER accepts that one.
TEST(ElementFileDialogue, StarAndNumberOffersThatSetThenEveryLaterOne) {
  Dialogue d(Keys({keys::kEnter, "*3", keys::kEnter, "X", keys::kEnter}));
  EXPECT_EQ(d.Run(), shell::kSatelliteSelected);
  // Keys 0 to 3 are ENTER, "*", "3" and ENTER, so the first offer is on the screen at key 4.
  EXPECT_TRUE(Shows(d.Screen(4), "Satellite Name:              TIANGONG 1\n")) << d.Screen(4);
  EXPECT_TRUE(Shows(d.Screen(4), "Elements File Record#:       3\n"));
  EXPECT_EQ(d.t.program.satellite.elementSet.matchName, "TIANGONG-2");
}

TEST(ElementFileDialogue, StoredSelectorIsOfferedAndAnEmptyAnswerTakesIt) {
  Dialogue d(Keys({keys::kEnter, keys::kEnter, keys::kEnter}));
  d.t.program.mission.satelliteSelector = "oscar 7";
  EXPECT_EQ(d.Run(), shell::kSatelliteSelected);
  // The brackets show the stored selector shortened and in capitals, yet the empty answer finds
  // the satellite from it.
  EXPECT_TRUE(Shows(d.Screen(1), "Enter Satellite Name/#nnnnn  [OSC...]:")) << d.Screen(1);
  EXPECT_EQ(d.t.program.satellite.elementSet.matchName, "OSCAR 7 (AO-7)");
}

TEST(ElementFileDialogue, EscapeCancels) {
  Dialogue d(Keys({keys::kEscape}));
  // A marker that no sample set carries, so the check after Run can tell that cancelling left the
  // current set untouched.
  d.t.program.satellite.elementSet.matchName = "KEPT";
  EXPECT_EQ(d.Run(), shell::kSelectionFailed);
  EXPECT_EQ(d.t.program.satellite.elementSet.matchName, "KEPT");
  d.ExpectBackWhereItStarted();
}

TEST(ElementFileDialogue, FirstResumeSearchesTheStoredFileWithoutAsking) {
  // HST's line 2 has a wrong checksum: taken all the same, with no screen to note it.
  std::string file = kalviro::testing::SampleElementFile();
  std::string badLine2 = kHst2;
  // Index 68 is column 69, the checksum digit of an element line.
  badLine2[68] = '0';
  // Only one character was changed, so the length still fits and the lines around it stay in
  // place.
  file.replace(file.find(kHst2), badLine2.size(), badLine2);
  // With an empty key list any request for a key fails the test, which proves the search runs
  // without asking.
  Dialogue d({}, file);
  d.t.program.mission.resumeState = common::ResumeState::Restored;
  d.t.program.mission.satelliteSelector = "#20580";
  EXPECT_EQ(d.Run(), shell::kSatelliteSelected);
  EXPECT_EQ(d.keys.Screens().size(), 0u);  // no key was asked for
  EXPECT_EQ(d.t.program.satellite.elementSet.matchName, "HST");
  // The line is stored as it was read; the checksum digit is neither corrected nor a reason to
  // refuse the set.
  EXPECT_EQ(d.t.program.elementTexts[0].line2, badLine2);
  EXPECT_EQ(d.t.program.mission.catalogueText, "20580");
  d.ExpectBackWhereItStarted();
}

// A failed search on resume does not end the dialogue. The first key dismisses the message, the
// list then appears as in a normal run, and ESC leaves it.
TEST(ElementFileDialogue, FirstResumeThatFindsNothingTurnsInteractive) {
  Dialogue d(Keys({" ", keys::kEscape}));
  d.t.program.mission.resumeState = common::ResumeState::Restored;
  d.t.program.mission.satelliteSelector = "#11111";
  EXPECT_EQ(d.Run(), shell::kSelectionFailed);
  EXPECT_TRUE(Shows(d.Screen(0), "Reading NASA/NORAD 2-Line Elements File SETS.TXT ...\n\nSatellite '#11111' not found!"))
      << d.Screen(0);
  EXPECT_TRUE(Shows(d.Screen(1), "Enter 2-Line Filename  [SETS.TXT]:")) << d.Screen(1);
}

TEST(ElementFileDialogue, FileSystemErrors) {
  {
    // The empty text means no element file exists, so there is nothing to list: one message, one
    // key, and the dialogue ends.
    Dialogue d(Keys({" "}), "");
    EXPECT_EQ(d.Run(), shell::kSelectionFailed);
    EXPECT_TRUE(Shows(d.Screen(0), "Select NASA/NORAD 2-Line Elements File\n\nNo matching files found in drive/directory /"))
        << d.Screen(0);
  }
  {
    Dialogue d(Keys({" "}));
    // The directory is never created, so the change into it fails before any list is made.
    d.t.program.settings.elementDirectory = d.t.directory.File("gone") + "/";
    EXPECT_EQ(d.Run(), shell::kSelectionFailed);
    EXPECT_TRUE(Shows(d.Screen(0), "Select NASA/NORAD 2-Line Elements File\n\n"
                                   "Drive or path error! Use F7 on Main Menu to reset TLE path.\nPress any key"))
        << d.Screen(0);
    EXPECT_EQ(d.t.platform.speaker.Played().size(), 1u);  // the beep
    d.ExpectBackWhereItStarted();
  }
  {
    // The file in brackets has gone: back to the list after the message.
    Dialogue d(Keys({keys::kEnter, keys::kEnter, " ", keys::kEscape}));
    // The name is offered in brackets without a check. The file is opened after the selector has
    // been answered, so the message appears at the third key, index 2, and the list again at index
    // 3.
    d.t.program.settings.elementFileName = "MISSING.TXT";
    EXPECT_EQ(d.Run(), shell::kSelectionFailed);
    EXPECT_TRUE(Shows(d.Screen(2), "Select NASA/NORAD 2-Line Elements File\n\nFile MISSING.TXT not found!\n\nPress any"))
        << d.Screen(2);
    EXPECT_TRUE(Shows(d.Screen(3), "matching files in directory")) << d.Screen(3);
  }
  {
    Dialogue d(Keys({keys::kEnter, "ISS", keys::kEnter, " "}),
               std::string("ISS\r\n") + kIss1 + "\r\n" + std::string(kIss2).substr(0, 50) + "\r\n");
    EXPECT_EQ(d.Run(), shell::kSelectionFailed);
    EXPECT_TRUE(Shows(d.Last(), "Problems with satellite data in file SETS.TXT\n"
                                "The satellite data may NOT be valid or the file may be corrupt!\nPress any key"))
        << d.Last();
  }
}

TEST(ElementFileDialogue, ArrowKeysChooseTheFileAndHighlightIt) {
  // The first DOWN lands on the first file whatever the brackets hold, the second on B.TLE, UP
  // goes back to A.TXT and END jumps to SETS.TXT. ENTER then takes the highlighted name.
  Dialogue d(Keys({keys::kDown, keys::kDown, keys::kUp, keys::kEnd, keys::kEnter, "*", keys::kEnter, keys::kEnter}));
  // Empty files are enough, since the list needs the names and these two are never opened.
  for (const char* name : {"A.TXT", "B.TLE"}) kalviro::testing::WriteTextFile(d.t.directory.File(name), "");
  d.t.program.settings.elementFileName = "A.TXT";
  EXPECT_EQ(d.Run(), shell::kSatelliteSelected);
  EXPECT_TRUE(Shows(d.Screen(0), "\nA.TXT\nB.TLE\nSETS.TXT\n")) << d.Screen(0);
  EXPECT_TRUE(Shows(d.Screen(2), "[B.TLE]:")) << d.Screen(2);
  EXPECT_TRUE(Shows(d.Screen(4), "[SETS.TXT]:")) << d.Screen(4);
  // The chosen file is stored as the new default, replacing A.TXT.
  EXPECT_EQ(d.t.program.settings.elementFileName, "SETS.TXT");
  EXPECT_EQ(d.t.program.satellite.elementSet.matchName, "ISS (ZARYA)");
}

TEST(ElementFileDialogue, HighlightIsBlackOnThePromptColour) {
  // The dialogue ends at the second key, with the highlight drawn.
  Dialogue d(Keys({keys::kDown, keys::kDown}));
  kalviro::testing::WriteTextFile(d.t.directory.File("A.TXT"), "");
  // Calls the dialogue directly because running out of keys is the planned end here, and Run would
  // count it as a failure. The screen object keeps what was drawn up to that point.
  try {
    shell::SelectElementSet(d.t.program);
  } catch (const kalviro::testing::KeysUsedUp&) {
  }
  const platform::Screen& screen = d.t.platform.screen;
  // Rows and columns count from 1. The heading, prompt, help lines, count and blank lines fill
  // rows 1 to 8, so the first file stands in row 9 and the second in row 10.
  EXPECT_EQ(screen.Cell(9, 1).character, 'A');
  EXPECT_EQ(screen.Cell(9, 1).foreground, 15);
  EXPECT_EQ(screen.Cell(9, 1).background, 0);
  EXPECT_EQ(screen.Cell(10, 1).character, 'S');
  EXPECT_EQ(screen.Cell(10, 1).foreground, 0);
  EXPECT_EQ(screen.Cell(10, 1).background, 10);
  // "SETS.TXT" covers 8 columns, so columns 9 to 12 are coloured blanks; the bar has a fixed width
  // and stops before column 13.
  EXPECT_EQ(screen.Cell(10, 12).background, 10);  // a bar of 12
  EXPECT_EQ(screen.Cell(10, 13).background, 0);
}

TEST(ElementFileDialogue, TypedNames) {
  {
    // Name and extension: used at once.
    Dialogue d(Keys({"sets.txt", keys::kEnter, "HST", keys::kEnter, keys::kEnter}));
    // A default that differs from the typed name, so the result can only come from the typing.
    d.t.program.settings.elementFileName = "OTHER.TXT";
    EXPECT_EQ(d.Run(), shell::kSatelliteSelected);
    // Eight letters and ENTER are keys 0 to 8, which puts the selector prompt on the screen at key
    // 9. The typed name comes back in capitals.
    EXPECT_TRUE(Shows(d.Screen(9), "Using 2-Line Filename: SETS.TXT\n")) << d.Screen(9);
    EXPECT_EQ(d.t.program.settings.elementFileName, "SETS.TXT");
    EXPECT_EQ(d.t.program.satellite.elementSet.matchName, "HST");
  }
  {
    // A name without extension lists the ".TXT" and then the ".TLE" files.
    Dialogue d(Keys({"ISS", keys::kEnter, keys::kEscape}));
    // ISS.DAT has the wrong extension and OTHER.TLE the wrong name; with SETS.TXT from the
    // constructor they must stay out of the count of 2.
    for (const char* name : {"ISS.TXT", "ISS.TLE", "ISS.DAT", "OTHER.TLE"})
      kalviro::testing::WriteTextFile(d.t.directory.File(name), "");
    EXPECT_EQ(d.Run(), shell::kSelectionFailed);
    EXPECT_TRUE(Shows(d.Screen(4), "Enter 2-Line Filename  [ISS.TXT]:")) << d.Screen(4);
    EXPECT_TRUE(Shows(d.Screen(4), " 2 matching files in directory")) << d.Screen(4);
    EXPECT_TRUE(Shows(d.Screen(4), "\nISS.TLE\nISS.TXT\n")) << d.Screen(4);
  }
  {
    // ESC abandons a typed name; BACKSPACE takes a character back.
    Dialogue d(Keys({"XY", keys::kEscape, "Q", keys::kBackspace, keys::kEnter, "#20580", keys::kEnter, keys::kEnter}));
    // After ESC and BACKSPACE nothing typed is left, so ENTER takes the name in brackets. ESC
    // leaves the dialogue only when no name is being typed.
    EXPECT_EQ(d.Run(), shell::kSatelliteSelected);
    EXPECT_EQ(d.t.program.settings.elementFileName, "SETS.TXT");
    EXPECT_EQ(d.t.program.satellite.elementSet.matchName, "HST");
  }
}

TEST(ElementFileDialogue, TypedDirectoryBecomesTheElementDirectory) {
  Dialogue d(Keys({"sub/", keys::kEnter, keys::kDown, keys::kEnter, "*", keys::kEnter, keys::kEnter}), "");
  // The directory is "Sub" while the keys say "sub/": it is found without regard to case, and the
  // settings get the spelling on disk.
  std::filesystem::create_directories(d.t.directory.path() / "Sub");
  kalviro::testing::WriteTextFile((d.t.directory.path() / "Sub" / "iss.tle").string(),
                                  std::string("ISS (ZARYA)\r\n") + kIss1 + "\r\n" + kIss2 + "\r\n");
  // Gives the first list something to show, since an empty directory would end the dialogue before
  // a path could be typed.
  kalviro::testing::WriteTextFile(d.t.directory.File("TOP.TXT"), "");
  d.t.program.settings.elementFileName = "TOP.TXT";
  EXPECT_EQ(d.Run(), shell::kSatelliteSelected);
  EXPECT_TRUE(Shows(d.Screen(5), " 1 matching files in directory " + (d.t.directory.path() / "Sub").string() + "/\n"))
      << d.Screen(5);
  // The stored directory is absolute and ends in "/", so it does not depend on the directory the
  // program is started from.
  EXPECT_EQ(d.t.program.settings.elementDirectory, (d.t.directory.path() / "Sub").string() + "/");
  EXPECT_EQ(d.t.program.settings.elementFileName, "iss.tle");
  EXPECT_EQ(d.t.program.satellite.elementSet.matchName, "ISS (ZARYA)");
  d.ExpectBackWhereItStarted();

  // The next time the dialogue starts in that directory, from the start-up one.
  Dialogue again(Keys({keys::kEscape}), "");
  // This second program has a start directory of its own and is pointed at the one the first
  // dialogue stored; d is still alive at this point.
  again.t.program.settings.elementDirectory = d.t.program.settings.elementDirectory;
  again.t.program.settings.elementFileName = "iss.tle";
  EXPECT_EQ(again.Run(), shell::kSelectionFailed);
  EXPECT_TRUE(Shows(again.Screen(0), "\niss.tle\n")) << again.Screen(0);
}

TEST(ElementFileDialogue, TypedDriveAndDosSeparators) {
  // A drive letter alone lists the current directory of that drive (the only
  // one here); a DOS path with backslashes, relative to it, reaches the
  // directory as "/" would.
  Dialogue d(Keys({"c:", keys::kEnter, "c:deep\\sets\\", keys::kEnter, keys::kEscape}));
  std::filesystem::create_directories(d.t.directory.path() / "deep" / "sets");
  kalviro::testing::WriteTextFile((d.t.directory.path() / "deep" / "sets" / "X.TLE").string(), "");
  EXPECT_EQ(d.Run(), shell::kSelectionFailed);
  // "c:" and ENTER are keys 0 to 2, so the new list is on the screen at key 3.
  EXPECT_TRUE(Shows(d.Screen(3), " 1 matching files in directory " + d.t.platform.files.StartDirectory() + "\n"))
      << d.Screen(3);
  EXPECT_TRUE(Shows(d.Screen(3), "\nSETS.TXT\n")) << d.Screen(3);
  EXPECT_TRUE(Shows(d.Last(), "\nX.TLE\n")) << d.Last();
  // The backslashes are stored as "/" and the drive letter is gone, so the setting is a plain
  // absolute path.
  EXPECT_EQ(d.t.program.settings.elementDirectory, (d.t.directory.path() / "deep" / "sets").string() + "/");
  d.ExpectBackWhereItStarted();
}

TEST(ElementFileDialogue, AutomaticUpdate) {
  std::string newer = kIss1;
  // Offset 18 and length 14 are columns 19 to 32, the epoch field. Day 30.5 is later than the
  // stored 20.898, which makes the set count as newer. The checksum in column 69 is left as it
  // was, and the update takes the line all the same.
  newer.replace(18, 14, "18030.50000000");
  Dialogue d(Keys({keys::kEnter, "&", keys::kEnter, " "}), std::string("ISS (NEW)\r\n") + newer + "\r\n" + kIss2 + "\r\n");
  core::Program& p = d.t.program;
  p.elementTexts[0] = {"ISS (ZARYA)    ", kIss1, kIss2};
  // This satellite is not in the file, so its slot has to come through unchanged.
  p.elementTexts[1] = {"HST            ", kHst1, kHst2};
  // Set so that the reset is visible: a propagator prepared from the old elements must not be used
  // with the new ones.
  p.satellite.propagator.initialised = true;
  p.settings.elementFileName = "SETS.TXT";
  const std::string directory = p.settings.elementDirectory;
  EXPECT_EQ(d.Run(), shell::kUpdatesDone);
  EXPECT_TRUE(Shows(d.Last(), "Automatic TLE updates for:\n\n"
                              "Satellite P:  Norad# 25544 ISS (ZARYA)     @ 18030.50000000\n\nPress any key"))
      << d.Last();
  // The slot takes the name from the file, while the report above still shows the name it held
  // before.
  EXPECT_EQ(p.elementTexts[0].name, "ISS (NEW)      ");
  EXPECT_EQ(p.elementTexts[0].line1, newer);
  EXPECT_EQ(p.elementTexts[1].line1, kHst1);
  EXPECT_EQ(p.mission.satelliteSelector, "ISS (NEW)");
  EXPECT_DOUBLE_EQ(p.satellite.elementSet.epochDay, 30.5);  // the current set follows slot 0
  EXPECT_EQ(p.satellite.elementSet.line1Text, newer);
  EXPECT_FALSE(p.satellite.propagator.initialised);
  EXPECT_EQ(p.settings.elementDirectory, directory);
  d.ExpectBackWhereItStarted();

  // Run again: nothing is newer now.
  Dialogue twice(Keys({keys::kEnter, "&", keys::kEnter, " "}), std::string("ISS\r\n") + newer + "\r\n" + kIss2 + "\r\n");
  // The slot now holds the same epoch as the file. Equal is not newer, so nothing is replaced, yet
  // the run still returns kUpdatesDone.
  twice.t.program.elementTexts[0] = p.elementTexts[0];
  EXPECT_EQ(twice.Run(), shell::kUpdatesDone);
  EXPECT_TRUE(Shows(twice.Last(), "Automatic TLE updates for:\n\n(no updated TLEs found)\n\nPress any key"))
      << twice.Last();
}

}  // namespace
}  // namespace kalviro::elements
