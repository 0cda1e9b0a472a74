// The resume logic of the main menu around the element-file dialogue: F2,
// ENTER, "/R" and read-only mode, driven key by key.

#include "shell/mission_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "elements/selection_fixtures.h"
#include "platform/keys.h"
#include "shell/main_menu.h"
#include "shell/settings_file.h"
#include "support/test_program.h"

namespace kalviro::shell {
namespace {

namespace keys = platform::keys;
using kalviro::testing::kIss1;
using kalviro::testing::kIss2;

// ENTER in the tracking display goes back to the main menu.
const std::string kLeaveDisplay = keys::kEnter;

// Binary mode keeps the carriage returns, which the tests compare. A file that cannot be opened
// gives an empty string.
std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One main menu in a temporary directory of its own, with a scripted frontend that supplies the
// keys and keeps the screens. A test lists its keys, may load a saved mission, calls Run and then
// looks at the screens and the program state.
struct Menu {
  explicit Menu(std::vector<std::string> keyList) : keys(std::move(keyList)) {
    t.platform.AttachFrontend(&keys);
    kalviro::testing::WriteTextFile(t.directory.File("TLE.TXT"), kalviro::testing::SampleElementFile());
    // The tracking display opens on the globe, which reads the coarsest map set.
    for (const char* name : {"EARTH4.MCX", "EARTH4.XYZ"})
      std::filesystem::copy_file(std::string(KALVIRO_SOURCE_DIR) + "/data/" + name, t.directory.File(name));
  }
  // Settings of an earlier run that tracked the ISS, read back.
  void LoadSavedMission(const std::string& version, const std::string& line1 = kIss1) {
    // A second program on the same platform serves only to compose the settings text, so t.program
    // gets these values through LoadSettings alone.
    core::Program earlier(t.platform);
    earlier.settings.utcOffsetHours = -7;
    earlier.settings.elementDirectory = t.platform.files.CurrentDirectory();
    earlier.settings.elementFileName = "TLE.TXT";
    earlier.mission.missionName = "ISS (ZARYA)";
    earlier.mission.catalogueText = "25544";
    earlier.elementTexts[0] = {"ISS (ZARYA)    ", line1, kIss2};
    std::string text = SettingsFileText(earlier);
    // Only the first line is exchanged, up to its carriage return, so "-9415" takes the place of
    // the version and the rest stays as written.
    text.replace(0, text.find('\r'), version);
    kalviro::testing::WriteTextFile(t.directory.File(kSettingsFileName), text);
    LoadSettings(t.program);
  }
  // Runs the menu until ESC ends it; false when it asked for more keys.
  bool Run() {
    // The menu is left by an exception. ExitRequest means that ESC ended it, while KeysUsedUp
    // means that it wanted a key beyond the script and gives false, as a plain return would. Other
    // exceptions are not caught here and fail the test.
    try {
      RunMainMenu(t.program);
    } catch (const platform::ExitRequest&) {
      return true;
    } catch (const kalviro::testing::KeysUsedUp&) {
    }
    return false;
  }
  // Screen i is what stood on display when key i of the script was read, so Screen(0) precedes the
  // first key. An index past the end gives an empty text, which fails the expectation instead of
  // reading out of range.
  std::string Screen(std::size_t i) const { return i < keys.Screens().size() ? keys.Screens()[i] : ""; }

  kalviro::testing::TestProgram t;
  kalviro::testing::ScriptedKeys keys;
};

bool Shows(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

TEST(MissionSetUp, F2SelectionSetsUpTheMission) {
  // The selector #25544 is typed one character per key, since each entry of the list is one key
  // press. The last two keys leave the tracking display and then the menu.
  Menu m({keys::kF2, keys::kEnter, "#", "2", "5", "5", "4", "4", keys::kEnter, keys::kEnter, kLeaveDisplay, keys::kEscape});
  m.LoadSavedMission("9415");
  m.t.program.settings.elementFileName = "TLE.TXT";
  EXPECT_TRUE(m.Run());
  const common::MissionRecord& mission = m.t.program.mission;
  EXPECT_EQ(mission.missionName, "ISS (ZARYA)");
  EXPECT_EQ(mission.resumeState, common::ResumeState::Active);
  EXPECT_TRUE(mission.missionLoaded);
  EXPECT_DOUBLE_EQ(mission.epochUtcDate, 2458138.5);  // 20 Jan 2018
  // The seconds are the day fraction of the epoch: 0.89808844 times 86400 is 77594.841.
  EXPECT_NEAR(mission.epochUtcSeconds, 77594.841, 1e-3);
  EXPECT_TRUE(Shows(m.keys.Screens().back(), "Resume Mission                            (ISS (ZARYA))"));
  // ESC saved the mission for the next start.
  const std::string saved = ReadHostFile(m.t.directory.File(kSettingsFileName));
  EXPECT_TRUE(Shows(saved, "1,\"ISS (ZARYA)\"\r\n")) << saved;
  EXPECT_TRUE(Shows(saved, "\"#25544\"\r\n")) << saved;
}

TEST(MissionSetUp, CancelledF2ForgetsTheMission) {
  // ESC cancels the dialogue that F2 opened. The ENTER after it tries to resume, the blank answers
  // the notice and the last ESC ends the menu.
  Menu m({keys::kF2, keys::kEscape, keys::kEnter, " ", keys::kEscape});
  m.LoadSavedMission("9415");
  EXPECT_TRUE(m.Run());
  // Screen 2 is the menu after the cancelled dialogue, its brackets now empty. Screen 3 is the
  // notice that ENTER brought up.
  EXPECT_TRUE(Shows(m.Screen(2), "Resume Mission                                       ()")) << m.Screen(2);
  EXPECT_TRUE(Shows(m.Screen(3), "No previously saved mission data is available!\n\n"
                                 "Use the F2 command to enter data.\n\nPress any key to continue ..."))
      << m.Screen(3);
  EXPECT_FALSE(m.t.program.mission.missionLoaded);
}

TEST(MissionSetUp, FirstEnterSearchesTheStoredSelectorWithoutAsking) {
  // ENTER resumes, the next ENTER leaves the display and ESC ends the menu. A dialogue that asked
  // for input would take one of these keys and the count below would no longer fit.
  Menu m({keys::kEnter, kLeaveDisplay, keys::kEscape});
  m.LoadSavedMission("9415");
  EXPECT_TRUE(m.Run());
  EXPECT_TRUE(Shows(m.Screen(0), "Resume Mission                            (ISS (ZARYA))")) << m.Screen(0);
  EXPECT_EQ(m.keys.KeysUsed(), 3u);  // the dialogue asked nothing
  EXPECT_TRUE(m.t.program.mission.missionLoaded);
  EXPECT_EQ(m.t.program.satellite.elementSet.noradText, "25544");
}

TEST(MissionSetUp, ResumeOptionRebuildsFromTheStoredSet) {
  // No key asks for the resume: the first one already leaves the tracking display, so the menu is
  // first seen as Screen(1).
  Menu m({kLeaveDisplay, keys::kEscape});
  m.LoadSavedMission("9415");
  // The element file has gone: the stored set alone is enough.
  std::filesystem::remove(m.t.directory.File("TLE.TXT"));
  m.t.program.keptCommandLine = "/R";
  EXPECT_TRUE(m.Run());
  EXPECT_TRUE(Shows(m.Screen(1), "Resume Mission                            (ISS (ZARYA))")) << m.Screen(1);
  EXPECT_TRUE(m.t.program.mission.missionLoaded);
  EXPECT_EQ(m.t.program.mission.resumeState, common::ResumeState::Active);
  // With TLE.TXT removed, this mean motion can only come from the second line of the set kept in
  // the settings.
  EXPECT_DOUBLE_EQ(m.t.program.satellite.elementSet.meanMotion, 15.5419008);
}

TEST(MissionSetUp, ReadOnlySettingsAreNeverRewritten) {
  // Without "/R" the first key again leaves a display, because read-only mode resumes by itself.
  // The following keys pick HST through F2.
  Menu m({kLeaveDisplay, keys::kF2, keys::kEnter, "H", "S", "T", keys::kEnter, keys::kEnter, kLeaveDisplay, keys::kEscape});
  m.LoadSavedMission("-9415");
  const std::string before = ReadHostFile(m.t.directory.File(kSettingsFileName));
  // The minus sign before the version number in the first line is what switches the mode on.
  EXPECT_TRUE(m.t.program.settings.readOnlyMode);
  EXPECT_TRUE(m.Run());
  // Resumed at once, then another satellite chosen, then ESC.
  EXPECT_TRUE(Shows(m.Screen(1), "Read-Only Network Version")) << m.Screen(1);
  EXPECT_TRUE(Shows(m.Screen(1), "(ISS (ZARYA))")) << m.Screen(1);
  EXPECT_EQ(m.t.program.mission.missionName, "HST");
  // The mission is now HST, yet the file is the same byte for byte, where ESC in normal mode
  // stores the new mission.
  EXPECT_EQ(ReadHostFile(m.t.directory.File(kSettingsFileName)), before);
}

TEST(MissionSetUp, ReadOnlyWithADamagedStoredSetShowsTheMenuOnce) {
  // A single ESC is all the script holds. A second attempt to resume or a second menu would ask
  // for another key, and Run would return false.
  Menu m({keys::kEscape});
  m.LoadSavedMission("-9415", "garbage instead of line 1");
  EXPECT_TRUE(m.Run());
  EXPECT_EQ(m.keys.KeysUsed(), 1u);
  EXPECT_TRUE(Shows(m.Screen(0), "Resume Mission                                       ()")) << m.Screen(0);
  EXPECT_FALSE(m.t.program.mission.missionLoaded);
}

}  // namespace
}  // namespace kalviro::shell
