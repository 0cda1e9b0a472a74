/*
 * Checks the rules behind the option, colour and path menus without driving their screens. Cycles
 * and typed answers are tested as plain functions from input to result. Printer logging needs a
 * whole program, because it changes settings and panel counters and writes to a spool file in the
 * temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/map_colour_editor.h"
#include "shell/options_menu.h"
#include "shell/paths_menu.h"
#include "support/test_program.h"

namespace kalviro::shell {
namespace {

TEST(OptionsMenu, CoordinateModeSkipsTargetWithoutOne) {
  // R/D, A/A, XYZ, then TGT only with a target; anything odd goes back to R/D.
  const int noTarget[] = {1, 2, 0, 0};
  // The index is the present mode and the entry the next one: from 2 a target leads to 3, and
  // without a target back to 0.
  const int withTarget[] = {1, 2, 3, 0};
  for (int mode = 0; mode < 4; ++mode) {
    EXPECT_EQ(NextCoordinateMode(mode, 0), noTarget[mode]) << mode;
    EXPECT_EQ(NextCoordinateMode(mode, 19548), withTarget[mode]) << mode;
  }
  EXPECT_EQ(NextCoordinateMode(7, 19548), 0);
}

TEST(OptionsMenu, MapProjectionCycle) {
  // Each pair is a present map code and the one that follows. Codes within a group move on
  // together: 200 and 300 both lead to 500, as 100 does.
  const std::pair<int, int> cases[] = {{0, 1},     {1, 100},   {9, 100}, {10, 0},  {12, 0}, {100, 500},
                                       {200, 500}, {300, 500}, {500, 0}, {600, 0}, {700, 0}};
  for (const auto& [from, to] : cases)
    EXPECT_EQ(common::MapModeCode(NextMapProjection(common::MapModeFromCode(from))), to) << from;
}

TEST(OptionsMenu, PrinterLoggingSetsNodeDataAndEndsThePageOnlyAfterPrinting) {
  testing::TestProgram t;
  core::Program& p = t.program;
  const std::string spool = t.directory.File("LPT1.PRN");
  p.settings.features.nodeData = 0;
  TogglePrinterLogging(p);
  EXPECT_EQ(p.settings.printerLogging, common::Switch::kOn);
  EXPECT_EQ(p.settings.features.nodeData, 1);
  TogglePrinterLogging(p);  // nothing printed: no form feed
  EXPECT_EQ(p.settings.printerLogging, common::Switch::kOff);
  EXPECT_EQ(p.settings.features.nodeData, 1);  // left on, unlike the display's own key
  EXPECT_FALSE(std::filesystem::exists(spool));

  TogglePrinterLogging(p);
  // Stands for three printed lines, so that switching off has a page to end.
  p.panel.printerLines = 3;
  TogglePrinterLogging(p);
  // The printer is closed first so that the form feed is in the file before it is read.
  p.platform.printer.Close();
  std::ifstream in(spool, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "\f");
  EXPECT_EQ(p.panel.printerLines, 0);
  EXPECT_EQ(p.panel.printerPages, 0);
}

// An empty answer keeps the present colour 12. Zero, numbers outside 1 to 15 and words give 7, and
// 2.6 is rounded to 3.
TEST(MapColourEditor, Answers) {
  EXPECT_EQ(ColourAnswer("", 12), 12);
  EXPECT_EQ(ColourAnswer("0", 12), 7);
  EXPECT_EQ(ColourAnswer("-3", 12), 7);
  EXPECT_EQ(ColourAnswer("16", 12), 7);
  EXPECT_EQ(ColourAnswer("15", 12), 15);
  EXPECT_EQ(ColourAnswer("2.6", 12), 3);
  EXPECT_EQ(ColourAnswer("red", 12), 7);
}

// Entries are put in capitals. A file name gets the extension only if it has none, and a directory
// gets a closing separator of the kind it already uses, with the given drive in front if it names
// none.
TEST(PathsMenu, EntryTexts) {
  EXPECT_EQ(FileEntryText("stations", ".TRK"), "STATIONS.TRK");
  EXPECT_EQ(FileEntryText("my.cty", ".CTY"), "MY.CTY");
  EXPECT_EQ(DirectoryEntryText("c:\\tle", ""), "C:\\TLE\\");
  EXPECT_EQ(DirectoryEntryText("\\nosuch", "C:"), "C:\\NOSUCH\\");
  EXPECT_EQ(DirectoryEntryText("/data/tle", ""), "/DATA/TLE/");
  EXPECT_EQ(DirectoryEntryText("maps/", ""), "MAPS/");
}

}  // namespace
}  // namespace kalviro::shell
