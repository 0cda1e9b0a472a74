/*
 * Checks the globe picture from the choice of coastline files to the finished pixels. Functions
 * that only compute, such as the grid spacing and limits, are compared with tables; the drawing
 * itself runs on a GlobeProgram whose screen is read back by colour. Its settings and map files
 * have to be in place before Draw, because a missing set ends the program with an ExitRequest.
 * Many tests write an empty map set for that reason: the files open, yet no coastline gets in the
 * way of the grid. Tests that call a drawing function directly set up the globe screen first.
 */
#include "maps/globe_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "display/globe_screen.h"
#include "maps/globe_file_set.h"
#include "maps/map_database_files.h"
#include "maps/globe_test_support.h"
#include "platform/errors.h"
#include "platform/keys.h"

namespace kalviro::maps {
namespace {

using testing::GlobeBytes;
using testing::GlobeProgram;
using testing::SyntheticMapSet;
using testing::kBlue;
using testing::kCyan;
using testing::kLightBlue;
using testing::kLightGrey;

// ----- file sets -----------------------------------------------------------

TEST(GlobeFileSetForRadius, FinerSetsForLargerGlobes) {
  // Radius and set number. A finer set starts exactly at 150, 500 and 2000, so both sides of each
  // limit are listed.
  const int cases[][2] = {{50, 4}, {100, 4}, {149, 4}, {150, 3}, {200, 3}, {499, 3},
                          {500, 2}, {1000, 2}, {1999, 2}, {2000, 1}, {4000, 1}};
  for (const auto& c : cases) EXPECT_EQ(GlobeFileSetForRadius(c[0]), c[1]) << c[0];
}

TEST(OpenGlobeMapFiles, FallsBackToCoarserSetsAndStoresTheName) {
  GlobeProgram t;
  t.WriteSet(SyntheticMapSet{}, "EARTH4");
  t.WriteSet(SyntheticMapSet{}, "EARTH3");
  // EARTH2 without its globe file, EARTH1 without its index.
  SyntheticMapSet{}.WriteTo(t.directory.path().string(), "EARTH2");
  // A set counts only when both of its files open. R 2000 asks for set 1, which has no index, goes
  // on to set 2, which has no globe file, and ends at set 3.
  SyntheticMapSet::WriteBytes(t.directory.File("EARTH1.XYZ"), GlobeBytes(SyntheticMapSet{}));
  const int cases[][2] = {{100, 4}, {150, 3}, {500, 3}, {2000, 3}, {4000, 3}};
  // R 100 starts at set 4 and stays there although set 3 is at hand: the search does not turn to
  // finer sets.
  for (const auto& c : cases) {
    t.program.settings.globeRadius = c[0];
    EXPECT_EQ(OpenGlobeMapFiles(t.program).setName, "EARTH" + std::to_string(c[1])) << c[0];
    EXPECT_EQ(t.program.display.mapFileSet, "EARTH" + std::to_string(c[1]));
  }
}

TEST(OpenGlobeMapFiles, OnlyTheCoarsestSetServesEveryRadius) {
  GlobeProgram t;
  t.WriteSet(SyntheticMapSet{}, "EARTH4");
  for (int r : {100, 150, 200, 500, 1000, 2000, 4000}) {
    t.program.settings.globeRadius = r;
    EXPECT_EQ(OpenGlobeMapFiles(t.program).setName, "EARTH4") << r;
  }
}

TEST(ShowMissingGlobeFiles, NamesTheFileThatFailedAndEndsTheProgram) {
  for (const char* missing : {"EARTH4.XYZ", "EARTH4.MCX"}) {
    SCOPED_TRACE(missing);
    // R 4000 starts at the finest set, so the search has passed the other three before it fails on
    // EARTH4, the one whose file is named.
    GlobeProgram t(common::Adapter::kVga, 4000);
    t.WriteSet(SyntheticMapSet{}, "EARTH4");
    std::filesystem::remove(t.directory.File(missing));
    t.platform.PushKey("x");
    try {
      OpenGlobeMapFiles(t.program);
      ADD_FAILURE() << "the program did not end";
    } catch (const platform::ExitRequest& exit) {
      // The directory setting is put straight before the file name, with no separator added
      // between them.
      EXPECT_EQ(exit.reason, "orthographic map database file not found: " + t.program.settings.mapDatabaseDirectory + missing);
    }
    const std::vector<std::string> lines = t.screen().TextLines();
    ASSERT_GE(lines.size(), 9u);
    EXPECT_FALSE(t.screen().Mode().graphics);
    EXPECT_EQ(lines[0], "Some or all Orthographic Map Database Files are missing!");
    EXPECT_EQ(lines[1], "Minimum files required are EARTH4.MCX and EARTH4.XYZ.");
    EXPECT_EQ(lines[2], "The file NOT FOUND was " + t.program.settings.mapDatabaseDirectory + missing);
    EXPECT_EQ(lines[3], "Check MAP DATABASE FILES Path with F7 from Main Menu.");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "Program MERIDANE PLUS has been aborted.");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "Press any key to return to DOS ...");
    // Cell counts rows and columns from 1, the lines above count from 0: row 3 is lines[2], the
    // file that was not found.
    EXPECT_EQ(t.screen().Cell(3, 1).foreground, 14);
    EXPECT_EQ(t.screen().Cell(1, 1).foreground, 12);
    EXPECT_EQ(t.screen().Cell(8, 1).foreground, 7);
    EXPECT_EQ(t.platform.speaker.Played().size(), 1u);
  }
}

// A globe file that is there but cannot be read is named with its reason,
// on the screen and in the error output, and not called missing.
TEST(ShowMissingGlobeFiles, AnUnusableGlobeFileIsNamedWithItsReason) {
  for (const char* name : {"EARTH4.XYZ", "EARTH4.MCX"}) {
    for (const testing::UnusableFileCase& c : testing::UnusableFileCases()) {
      SCOPED_TRACE(std::string(name) + " " + c.what);
      GlobeProgram t(common::Adapter::kVga, 4000);
      t.WriteSet(SyntheticMapSet{}, "EARTH4");
      std::filesystem::remove(t.directory.path() / name);
      c.make(t.directory.path() / name);
      t.platform.PushKey("x");
      const std::string file = t.program.settings.mapDatabaseDirectory + name;
      try {
        OpenGlobeMapFiles(t.program);
        ADD_FAILURE() << "the program did not end";
      } catch (const platform::ExitRequest& exit) {
        EXPECT_EQ(exit.status, 1);
        EXPECT_EQ(exit.reason, "map database file " + file + " cannot be read: " + c.refusal);
      }
      const std::vector<std::string> lines = t.screen().TextLines();
      ASSERT_GE(lines.size(), 3u);
      EXPECT_EQ(lines[0], "An Orthographic Map Database File cannot be read!");
      EXPECT_EQ(lines[1], "The file " + file);
      EXPECT_EQ(lines[2], std::string("cannot be read: ") + c.refusal + ".");
    }
  }
}

// ----- grid ----------------------------------------------------------------

TEST(GlobeGridSpacing, ByRadiusAndDoubledOnCga) {
  // Radius, spacing in arc-minutes, spacing on CGA; 1200 is 20 degrees. The limits are not alike:
  // 100, 500 and 1000 already have the finer spacing, but 2000 still has the coarser one and 60
  // starts at 2001.
  const int cases[][3] = {{50, 1200, 2400}, {100, 600, 1200}, {150, 600, 1200}, {200, 600, 1200},
                          {499, 600, 1200}, {500, 300, 600},   {999, 300, 600},  {1000, 120, 240},
                          {2000, 120, 240}, {2001, 60, 120},   {4000, 60, 120}};
  for (const auto& c : cases) {
    EXPECT_EQ(GlobeGridSpacingArcmin(c[0], false), c[1]) << c[0];
    EXPECT_EQ(GlobeGridSpacingArcmin(c[0], true), c[2]) << c[0];
  }
}

TEST(GlobeGridFor, StepAndLatitudeLimits) {
  struct Case {
    int radius;
    bool cga;
    double centreLat;
    GlobeGrid expected;
  };
  // The expected values are spacing, step, top and bottom in arc-minutes. INT rounds down, so
  // INT(-3.14) is -4 and 300 x -4 = -1200. At R 4000 the band is 9000 / 1600 = 5.625 degrees and
  // two grid steps of 1 degree are added: 45 + 5.625 + 2 = 52.6 gives 52 degrees or 3120, and 45 -
  // 5.625 + 2 = 41.4 gives 41 degrees or 2460.
  const Case cases[] = {
      // The whole disc: 80 N to 80 S, points every 5 degrees.
      {100, false, 35.0, {600, 300, 4800, -4800}},
      {100, true, 0.0, {1200, 600, 4800, -4800}},
      // f = 120: the band is 75 degrees; top capped at 80 N.
      {150, false, 80.0, {600, 600, 4800, 1200}},
      // f = 350 (25.7 degrees): top 300 x INT(7.14), bottom 300 x INT(-3.14).
      {500, false, 0.0, {300, 300, 2100, -1200}},
      // f = 1600 (5.6 degrees) around 45 N.
      {4000, false, 45.0, {60, 60, 3120, 2460}},
      // f = 600 (15 degrees) around 30 S.
      {1000, false, -30.0, {120, 120, -720, -2520}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.radius) + " at " + std::to_string(c.centreLat));
    EXPECT_EQ(GlobeGridFor(c.radius, c.cga, c.centreLat), c.expected);
  }
}

TEST(DrawGlobe, WholeDiscWithoutGridLinesShowsOnlyTheCirclesAt80TheEquatorAndTheMeridianCircle) {
  GlobeProgram t(common::Adapter::kVga, 100, 0.0, 0.0);
  t.WriteSet(SyntheticMapSet{});
  t.program.settings.features.gridLines = 0;
  t.Draw();
  EXPECT_EQ(t.At(80.0, 45.0), t.Role(kBlue));
  EXPECT_EQ(t.At(-80.0, -30.0), t.Role(kBlue));
  EXPECT_EQ(t.At(0.0, 45.0), t.Role(kBlue));   // the equator, in the grid's colour
  EXPECT_EQ(t.At(40.0, 0.0), t.Role(kBlue));   // the zero meridian
  EXPECT_EQ(t.At(70.0, 45.0), 0);              // no other latitude circle
  EXPECT_EQ(t.At(40.0, 30.0), 0);              // no other meridian
  // Light blue is used for the equator and the zero meridian when the grid is on, and for the date
  // line, which is behind the globe here.
  EXPECT_EQ(t.CountColour(t.Role(kLightBlue), 0, 0, 479, 479), 0);
}

TEST(DrawGlobe, GridLinesWithTheEquatorAndZeroMeridianInLightBlue) {
  GlobeProgram t(common::Adapter::kVga, 100, 0.0, 0.0);
  t.WriteSet(SyntheticMapSet{});
  t.program.settings.features.gridLines = 1;
  t.Draw();
  EXPECT_EQ(t.At(70.0, 45.0), t.Role(kBlue));
  EXPECT_EQ(t.At(40.0, 30.0), t.Role(kBlue));
  EXPECT_EQ(t.At(0.0, 45.0), t.Role(kLightBlue));
  EXPECT_EQ(t.At(40.0, 0.0), t.Role(kLightBlue));
  // Half-way between grid lines there is nothing.
  EXPECT_EQ(t.At(25.0, 35.0), 0);
  EXPECT_EQ(t.At(-15.0, -55.0), 0);
  // The limb is outlined; beyond it nothing is drawn.
  EXPECT_EQ(t.At(45.0, 90.0), t.Role(kBlue));
  // Window units, not degrees: 105 is outside the disc of radius 100 but still inside the window,
  // which reaches about 110.
  EXPECT_EQ(t.program.screen().Point(0.0, 105.0), 0);
}

TEST(DrawGlobe, EveryVisibleGridPointIsOnAGridLineAtSeveralCentres) {
  struct Case {
    int radius;
    double lat, lon;
  };
  const Case cases[] = {{100, 0.0, 0.0}, {150, 45.0, 100.0}, {200, -60.0, -30.0}, {500, 30.0, 179.0},
                        {1000, -10.0, -70.0}, {4000, 52.0, 13.0}, {150, 89.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.radius) + " at " + std::to_string(c.lat) + ", " + std::to_string(c.lon));
    GlobeProgram t(common::Adapter::kVga, c.radius, c.lat, c.lon);
    t.WriteSet(SyntheticMapSet{});
    t.program.settings.features.gridLines = 1;
    t.Draw();
    const GlobeGrid grid = GlobeGridFor(c.radius, false, c.lat);
    const GlobeView view = GlobeViewFor(t.program);
    int checked = 0;
    for (int lat = grid.bottomArcmin; lat <= grid.topArcmin; lat += grid.spacingArcmin)
      for (int lon = 0; lon < 21600; lon += grid.stepArcmin) {
        const GlobeXY p = GlobePoint(view, lat / 60.0, lon / 60.0);
        // Clear of the edges of the window, where labels may sit.
        if (p.depth < 0.05 || std::abs(p.gx) > 95 || std::abs(p.gy) > 95) continue;
        ++checked;
        // Light blue is accepted too, because the equator and the zero meridian belong to the
        // grid.
        const int colour = t.program.screen().Point(p.gx, p.gy);
        EXPECT_TRUE(colour == t.Role(kBlue) || colour == t.Role(kLightBlue)) << lat << " " << lon << " " << colour;
      }
    // Guards against a loop that checks nothing: at R 4000, 95 units span only asin(95 / 4000) =
    // 1.4 degrees each way, so few grid points are left.
    EXPECT_GT(checked, 3);
  }
}

TEST(DrawGlobe, ACentreThatIsNotANumberDrawsOnlyTheOutline) {
  GlobeProgram t(common::Adapter::kVga, 500, std::nan(""), 10.0);
  SyntheticMapSet set;
  set.Segment(1, {{0, 0}, {60, 60}});
  t.WriteSet(set, "EARTH2");
  t.program.settings.features.gridLines = 1;
  t.Draw();
  // A latitude that is not a number gives the limits of the equator, so the grid still has finite
  // bounds to run over.
  EXPECT_EQ(GlobeGridFor(500, false, std::nan("")), GlobeGridFor(500, false, 0.0));
  EXPECT_EQ(t.CountColour(t.Role(kCyan), 0, 0, 479, 479), 0);
  EXPECT_EQ(t.CountColour(t.Role(kLightGrey), 0, 0, 479, 479), 0);
  EXPECT_EQ(t.Pixel(479, 100), t.Role(kBlue));
}

// ----- date line -----------------------------------------------------------

int DateLinePixels(double lat, double lon, int radius) {
  // Only the date line is drawn after the set-up, so the light blue pixels cannot come from the
  // equator or the zero meridian, and no map files are needed.
  GlobeProgram t(common::Adapter::kVga, radius, lat, lon);
  // Not ASSERT_TRUE, which returns without a value and does not compile in a function that returns
  // an int.
  EXPECT_TRUE(display::SetUpGlobeScreen(t.program));
  const GlobeConstants k = GlobeConstantsFor(t.program);
  DrawDateLine(t.program, k, GlobeViewFor(t.program));
  return t.CountColour(t.Role(kLightBlue), 0, 0, 479, 479);
}

TEST(DrawDateLine, DottedWhereverItLeavesThe180DegreeMeridian) {
  struct Case {
    const char* where;
    double lat, lon;
    int radius;
    bool seen;
  };
  // The last case sees about 1.6 degrees around 20 N, where the line follows the meridian and no
  // dots are drawn.
  const Case cases[] = {
      {"south Pacific jog", -25.0, -175.0, 500, true},
      {"Bering Strait", 66.0, -170.0, 500, true},
      {"whole disc over the Pacific", 0.0, 180.0, 100, true},
      {"whole disc over Africa: behind the globe", 0.0, 20.0, 100, false},
      {"on the meridian between 48 N and 4.8 S", 20.0, 180.0, 4000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const int n = DateLinePixels(c.lat, c.lon, c.radius);
    if (c.seen) {
      EXPECT_GT(n, 20);
    } else {
      EXPECT_EQ(n, 0);
    }
  }
}

TEST(DrawDateLine, EveryOtherPixelAlongTheLine) {
  // At 172.5 W the line runs south from 15 S to 44.8 S: a vertical run.
  GlobeProgram t(common::Adapter::kVga, 500, -25.0, -172.5);
  ASSERT_TRUE(display::SetUpGlobeScreen(t.program));
  const GlobeConstants k = GlobeConstantsFor(t.program);
  DrawDateLine(t.program, k, GlobeViewFor(t.program));
  // The centre's own meridian projects to a straight column through the middle of the window.
  const int x = GlobeToPixel(k, 0.0, 0.0).x_px;
  int set = 0, runs = 0;
  // Rows 100 to 379 reach about 140 rows either side of the centre, which is 65 units or 7.4
  // degrees: from 17.6 S to 32.4 S, within the vertical run. Half of the 280 rows should be lit.
  for (int y = 100; y < 380; ++y) {
    const bool on = t.Pixel(x, y) == t.Role(kLightBlue);
    set += on;
    // Counts lit pixels with a lit one just below; a single pair would mean that the dots had
    // merged.
    runs += on && t.Pixel(x, y + 1) == t.Role(kLightBlue);
  }
  EXPECT_NEAR(set, 140, 3);
  EXPECT_EQ(runs, 0);
}

// ----- grid labels ---------------------------------------------------------

int LabelPixels(GlobeProgram& t, int x1, int y1, int x2, int y2) {
  return t.CountColour(t.Role(kLightGrey), x1, y1, x2, y2);
}

TEST(DrawGlobeGridLabels, WhereLabelsAppear) {
  struct Case {
    const char* what;
    common::Adapter adapter;
    int radius;
    double lat;
    int grid;
    bool left, bottom, top;
  };
  // The latitude limit for labels grows with the radius: 65 degrees at R 500, 70 at 1000 and 75 at
  // 4000. The last three flags are the left, bottom and top edges.
  const Case cases[] = {
      {"R 500 over the equator", common::Adapter::kVga, 500, 0.0, 1, true, true, false},
      {"south of the equator: longitudes at the top", common::Adapter::kVga, 500, -20.0, 1, true, false, true},
      {"EGA: the bottom labels above its last row", common::Adapter::kEga, 1000, 40.0, 1, true, true, false},
      {"whole disc: no labels", common::Adapter::kVga, 200, 0.0, 1, false, false, false},
      {"grid lines off: no labels", common::Adapter::kVga, 500, 0.0, 0, false, false, false},
      {"80 N at R 500: too near the pole", common::Adapter::kVga, 500, 80.0, 1, false, false, false},
      {"66 N at R 500: beyond 65", common::Adapter::kVga, 500, 66.0, 1, false, false, false},
      {"66 N at R 1000: within 70", common::Adapter::kVga, 1000, 66.0, 1, true, true, false},
      // Longitudes only: parallels beyond 70 degrees carry no label.
      {"72 N at R 4000: within 75", common::Adapter::kVga, 4000, 72.0, 1, false, true, false},
      {"76 N at R 4000: beyond 75", common::Adapter::kVga, 4000, 76.0, 1, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GlobeProgram t(c.adapter, c.radius, c.lat, 30.0);
    t.WriteSet(SyntheticMapSet{});
    t.program.settings.features.gridLines = c.grid;
    t.Draw();
    const int b = t.Bottom();
    // The strips are measured from t.Bottom(), as the last row differs by adapter. The left one
    // stops 20 rows short at both ends, to keep the longitude labels out of its count.
    EXPECT_EQ(LabelPixels(t, 0, 20, 40, b - 20) > 0, c.left);
    EXPECT_EQ(LabelPixels(t, 20, b - 8, 470, b - 4) > 0, c.bottom);
    EXPECT_EQ(LabelPixels(t, 20, 5, 470, 9) > 0, c.top);
    // Nothing of a label outside the globe area.
    EXPECT_EQ(LabelPixels(t, 480, 0, 639, t.screen().Mode().heightPx - 1), 0);
  }
}

TEST(DrawGlobeGridLabels, TheLatitudeLabelSitsOnItsParallel) {
  // Seen from over the equator a parallel projects to a level line, so the row found at the left
  // edge also holds under the label.
  GlobeProgram t(common::Adapter::kVga, 500, 0.0, 30.0);
  t.WriteSet(SyntheticMapSet{});
  t.program.settings.features.gridLines = 1;
  t.Draw();
  // The 10-degree parallel meets the left edge at about this row.
  int row = 0;
  for (int y = 0; y < 478; ++y)
    if (t.Pixel(2, y) == t.Role(kBlue) && y < 240 && y > 100) row = y;
  // Row 0 means that no blue pixel was found, and the label check below would then look in the
  // wrong place.
  ASSERT_GT(row, 0);
  // "10" is centred on column 15, its five rows from row - 3.
  EXPECT_GT(LabelPixels(t, 6, row - 4, 26, row + 3), 10);
}

TEST(DrawGlobeGridLabels, AKeyEndsTheLabelsAndEnterAlsoTheDrawing) {
  for (const std::string& key : {std::string("x"), platform::keys::kEnter}) {
    SCOPED_TRACE(key == "x" ? "x" : "ENTER");
    GlobeProgram t(common::Adapter::kVga, 500, 0.0, 30.0);
    SyntheticMapSet set;
    set.Segment(1, {{30 * 60, 0}, {31 * 60, 60}});
    t.WriteSet(set);
    t.program.settings.features.gridLines = 1;
    ASSERT_TRUE(display::SetUpGlobeScreen(t.program));
    // The first poll after the grid finds nothing; the labels find the key.
    t.platform.PushKey("");
    t.platform.PushKey(key);
    DrawGlobe(t.program);
    // No label at all, since the key is found before the first one is drawn.
    EXPECT_EQ(LabelPixels(t, 0, 0, 479, 479), 0);
    EXPECT_EQ(t.program.display.abortRequest, key == platform::keys::kEnter);
    // The plain key costs only the labels, and the coastlines still follow.
    EXPECT_EQ(t.CountColour(t.Role(kCyan), 0, 0, 479, 479) > 0, key != platform::keys::kEnter);
  }
}

}  // namespace
}  // namespace kalviro::maps
