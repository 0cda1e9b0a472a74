/*
 * Checks how element files are found, laid out on the screen, stepped through by key and turned
 * into a suggested satellite selector. The listing tests write real files to a directory of their
 * own; the others run tables of plain values. The row count ties layout to keys: entries fill row
 * 9 downwards, so a column holds rows minus 8, the distance Left and Right jump.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "elements/element_file_list.h"
#include "elements/selection_fixtures.h"
#include "platform/keys.h"
#include "shell/element_file_selection.h"
#include "support/test_program.h"

namespace kalviro::elements {
namespace {

namespace keys = platform::keys;

// Zero-padding to three digits makes text order agree with number order, E009 before E010.
std::string Numbered(const char* stem, int n, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%03d%s", stem, n, extension);
  return name;
}

TEST(ElementFileList, TwoHundredFiftyFilesListTheFirst210Sorted) {
  kalviro::testing::TestProgram t;
  // Created in reverse order, so that the order on disk is no help.
  for (int n = 249; n >= 0; --n) kalviro::testing::WriteTextFile(t.directory.File(Numbered("E", n, ".TXT")), "");
  const std::vector<std::string> names =
      ListElementFiles(t.platform.files, t.platform.files.CurrentDirectory(), "*", ".TXT", true);
  ASSERT_EQ(names.size(), 210u);
  // Sorting must come before the cut at 210: the names left out are E210 to E249, the files
  // created first.
  for (int n = 0; n < 210; ++n) EXPECT_EQ(names[static_cast<std::size_t>(n)], Numbered("E", n, ".TXT"));
}

// The last argument lets .TLE files in beside the given extension, merged into one order that
// ignores letter case.
TEST(ElementFileList, TxtThenTleNamesAndPatterns) {
  kalviro::testing::TestProgram t;
  for (const char* name : {"b.tle", "A.TLE", "c.txt", "ISS.TXT", "ISS.TLE", "notes.doc", "ISSX.DAT"})
    kalviro::testing::WriteTextFile(t.directory.File(name), "");
  const std::string here = t.platform.files.CurrentDirectory();
  using V = std::vector<std::string>;
  EXPECT_EQ(ListElementFiles(t.platform.files, here, "*", ".TXT", true), (V{"A.TLE", "b.tle", "c.txt", "ISS.TLE", "ISS.TXT"}));
  EXPECT_EQ(ListElementFiles(t.platform.files, here, "*", ".TXT", false), (V{"c.txt", "ISS.TXT"}));
  EXPECT_EQ(ListElementFiles(t.platform.files, here, "ISS*", ".TXT", true), (V{"ISS.TLE", "ISS.TXT"}));
  EXPECT_EQ(ListElementFiles(t.platform.files, here, "ISS*", ".DAT", false), (V{"ISSX.DAT"}));
  EXPECT_EQ(ListElementFiles(t.platform.files, here, "NONE", ".TXT", true), V{});
}

TEST(ElementFileList, DialogueRowsByAdapter) {
  EXPECT_EQ(ElementDialogueRows(common::Adapter::kCga), 25);
  EXPECT_EQ(ElementDialogueRows(common::Adapter::kHercules), 25);
  EXPECT_EQ(ElementDialogueRows(common::Adapter::kEga), 43);
  EXPECT_EQ(ElementDialogueRows(common::Adapter::kVga), 50);
}

// Entries run down a column, and the next column starts 15 characters to the right. Entry 35 at 25
// rows has 34 / 17 = 2 full columns before it, so it lands on row 9, column 1 + 2 * 15 = 31.
TEST(ElementFileList, EntryPositions) {
  struct Case {
    int entry, rows, row, column;
  } cases[] = {
      {1, 25, 9, 1},  {17, 25, 25, 1}, {18, 25, 9, 16}, {35, 25, 9, 31},
      {1, 50, 9, 1},  {42, 50, 50, 1}, {43, 50, 9, 16}, {210, 50, 50, 61},
      {35, 43, 43, 1}, {36, 43, 9, 16},
  };
  for (const auto& c : cases) {
    const ListPosition at = EntryPosition(c.entry, c.rows);
    EXPECT_EQ(at.row, c.row) << c.entry << " of " << c.rows;
    EXPECT_EQ(at.column, c.column) << c.entry << " of " << c.rows;
  }
}

// Moves stop at the ends of the list: Right from 20 at 25 rows would reach 37 and gives 30. Page
// keys move by 10, and -1 marks a key that does not navigate.
TEST(ElementFileList, Navigation) {
  struct Case {
    std::string key;
    int from, count, rows, to;
  } cases[] = {
      // Nothing highlighted yet: every key starts at entry 1 (End at the last).
      {keys::kDown, 0, 30, 25, 1}, {keys::kUp, 0, 30, 25, 1}, {keys::kRight, 0, 30, 25, 1},
      {keys::kPgDn, 0, 30, 25, 1}, {keys::kHome, 0, 30, 25, 1}, {keys::kEnd, 0, 30, 25, 30},
      {keys::kDown, 5, 30, 25, 6}, {keys::kUp, 5, 30, 25, 4},
      {keys::kDown, 30, 30, 25, 30}, {keys::kUp, 1, 30, 25, 1},  // not past the ends
      {keys::kRight, 5, 30, 25, 22}, {keys::kRight, 20, 30, 25, 30}, {keys::kLeft, 22, 30, 25, 5},
      {keys::kLeft, 5, 30, 25, 1}, {keys::kRight, 5, 100, 50, 47},
      {keys::kPgDn, 5, 30, 25, 15}, {keys::kPgDn, 25, 30, 25, 30}, {keys::kPgUp, 15, 30, 25, 5},
      {keys::kPgUp, 5, 30, 25, 1}, {keys::kHome, 17, 30, 25, 1}, {keys::kEnd, 3, 30, 25, 30},
      {"A", 5, 30, 25, -1}, {keys::kEnter, 5, 30, 25, -1}, {keys::kF2, 5, 30, 25, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NavigateList(c.key, c.from, c.count, c.rows), c.to)
        << keys::NameOfKey(c.key) << " from " << c.from << " of " << c.count;
  }
}

// A file name starting with STS, in either case, outranks the selector. Otherwise a short
// catalogue number is padded to five digits, and "iss (zarya)" is offered as "ISS".
TEST(ElementFileList, DefaultSelectorOffered) {
  struct Case {
    const char* file;
    const char* selector;
    const char* offered;
  } cases[] = {
      {"STS99.TXT", "#25544", "STS"}, {"sts.tle", "HST", "STS"},   {"TLE.TXT", "#25544", "#25544"},
      {"TLE.TXT", "#7530", "#07530"}, {"TLE.TXT", "iss (zarya)", "ISS"}, {"TLE.TXT", "HS", "HS"},
      {"TLE.TXT", "", "HST"},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::DefaultSelector(c.file, c.selector), c.offered) << c.file << " " << c.selector;
}

}  // namespace
}  // namespace kalviro::elements
