/*
 * Draws rectangular maps, mostly from small made-up file sets, and checks the pixels, glyphs and
 * text that end up on the screen. A test first writes an index and a points file into the
 * program's map directory and sets the view in settings and display; DrawRectangularMap then picks
 * a file set and draws coastlines, lakes, grid and header in one call. Expected places are given
 * in arc-minutes and turned into pixels with MapUnits, or as fixed columns and rows for labels.
 * Files and settings must be in place before the call, because a map directory without a usable
 * set ends the program with an exception.
 */
#include "maps/rectangular_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "maps/map_font.h"
#include "maps/map_test_support.h"
#include "maps/map_window.h"
#include "platform/errors.h"
#include "platform/frontend.h"
#include "platform/keys.h"

namespace kalviro::maps {
namespace {

using testing::MapProgram;
using testing::SyntheticMapSet;
using testing::SyntheticPoint;

// Coastlines. No other part of the map checked here uses this colour, so counting it measures the
// coastlines alone.
constexpr int kCyan = 3;
// Shared by lakes, rivers, the equator and the middle meridian, so a test for a lake has to sample
// away from those two lines.
constexpr int kLightBlue = 9;
constexpr int kLightGrey = 7;
constexpr int kWhite = 15;
constexpr int kLightGreen = 10;
constexpr int kLightMagenta = 13;

// Whether the glyph is at (x, y) in the colour: every pixel of its bitmap in the
// colour and no other pixel of its 8 x 5 cell.
bool ShowsGlyph(MapProgram& t, int glyph, int x, int y, int colour) {
  // The expected bitmap comes from drawing the same glyph on a second, untouched program with the
  // same adapter, so no font data is repeated here. It needs a colour adapter, since a set pixel
  // must read back as kWhite.
  MapProgram reference(t.program.geometry.adapterClass);
  DrawGlyph(reference.program, glyph, x, y, kWhite);
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 8; ++column) {
      const bool set = reference.Pixel(x + column, y + row) == kWhite;
      // A pixel in some other colour counts as clear. A grid line through the cell therefore does
      // no harm, but a line over a set pixel of the glyph makes the match fail.
      if (set != (t.Pixel(x + column, y + row) == colour)) return false;
    }
  return true;
}

// ----- the seam split --------------------------------------------------------

struct SeamCase {
  const char* name;
  bool pacific;
  // Longitude and latitude in arc-minutes, west and south negative. They are written to the file
  // in this form for both centrings; the shift for the Pacific map happens in the drawing.
  SyntheticPoint p, q;
  double crossingY;  // arc-minutes where the segment meets the seam
};

TEST(DrawRectangularMap, SegmentAcrossTheSeamIsSplitAtBothWindowEdges) {
  const SeamCase cases[] = {
      // Eastward over the date line on the Atlantic map, 20 degrees of latitude
      // over 10 of longitude: it meets the seam half way up, at 10N.
      {"Atlantic eastward", false, {10500, 0}, {-10500, 1200}, 600},
      {"Atlantic westward", false, {-10500, 1200}, {10500, 0}, 600},
      // A quarter of the way: 300 to the seam, 900 beyond it.
      {"Atlantic uneven", false, {10500, -1200}, {-9900, 1200}, -600},
      // Over Greenwich on the Pacific map (negative longitudes + 21600).
      {"Pacific eastward", true, {-300, 0}, {300, 1200}, 600},
      {"Pacific westward", true, {300, 1200}, {-300, 0}, 600},
  };
  // The uneven case shows that the crossing is interpolated and not taken as the midpoint: 300 of
  // 1200 arc-minutes is a quarter, and -1200 + 2400 / 4 = -600, where the midpoint would be 0.
  for (const SeamCase& c : cases) {
    SCOPED_TRACE(c.name);
    MapProgram t;
    SyntheticMapSet().Segment(1, {c.p, c.q}).WriteTo(t.directory.path().string(), "EARTH4");
    t.program.display.pacificCentred = c.pacific;
    DrawRectangularMap(t.program);
    const int row = t.MapUnits(0, c.crossingY).y_px;
    // Both pieces reach the map's edges at the crossing latitude...
    EXPECT_EQ(t.Pixel(1, row), kCyan);
    EXPECT_EQ(t.Pixel(638, row), kCyan);
    // ... and nothing is drawn across the map.
    EXPECT_EQ(t.CountColour(kCyan, 40, 0, 600, 479), 0);
    // The map has 638 columns for 21600 arc-minutes, so a piece of 300 covers about 9 columns and
    // the longest, 900, about 27. Both fit in the 40-column margins, which is why the middle can
    // be required to be empty.
    EXPECT_GT(t.CountColour(kCyan, 0, 0, 39, 479), 5);
    EXPECT_GT(t.CountColour(kCyan, 601, 0, 639, 479), 5);
  }
}

// The split is decided by the jump in longitude between neighbouring points. The seam cases jump
// by 20400 or more in map coordinates, while this long but genuine line must stay whole.
TEST(DrawRectangularMap, NeighboursWithinTheJumpLimitAreOneLine) {
  MapProgram t;
  // 7999 arc-minutes apart: still an ordinary line across the map.
  SyntheticMapSet().Segment(1, {{-4000, 600}, {3999, 600}}).WriteTo(t.directory.path().string(), "EARTH4");
  DrawRectangularMap(t.program);
  const int row = t.MapUnits(0, 600).y_px;
  EXPECT_EQ(t.Pixel(320, row), kCyan);
  // Had the line been split, its pieces would run outwards to the map's edges and colour this
  // pixel.
  EXPECT_EQ(t.Pixel(1, row), 0);
}

TEST(DrawRectangularMap, SinglePointSegmentIsOneDot) {
  MapProgram t;
  // With one point there is no neighbour to draw a line to, so the point has to be plotted by
  // itself. The total of 1 also rules out a line to some leftover earlier position.
  SyntheticMapSet().Segment(7, {{600, 600}}).WriteTo(t.directory.path().string(), "EARTH4");
  DrawRectangularMap(t.program);
  const platform::PixelPoint p = t.MapUnits(600, 600);
  EXPECT_EQ(t.Pixel(p.x_px, p.y_px), kCyan);
  EXPECT_EQ(t.CountColour(kCyan), 1);
}

TEST(DrawRectangularMap, SegmentsOutsideTheLatitudesAreSkippedFromTheIndex) {
  MapProgram t;
  t.program.settings.mapMode = common::MapModeFromCode(4);  // 5S..85N
  SyntheticMapSet set;
  // Record 1 really lies south of the window at 40S. Record 2 lies inside it at 40N and would be
  // drawn if its points were looked at, so it is the one that proves the index is used.
  set.Segment(1, {{0, -2400}, {600, -2400}}).Segment(2, {{0, 2400}, {600, 2400}});
  std::string index = set.IndexBytes();
  // Record 2 claims to lie south of the window: its points are never read.
  index[14 + 10] = static_cast<char>(0x00);
  // Index records are 14 bytes long and their numbers are stored low byte first, so 0x00 0xE0
  // reads as 0xE000, which is -8192 as a signed 16-bit value.
  index[14 + 11] = static_cast<char>(0xE0);  // -8192
  // The files are written one by one because the index was altered after the set produced it;
  // WriteTo would store the unaltered one.
  SyntheticMapSet::WriteBytes(t.directory.File("EARTH4.MCX"), index);
  SyntheticMapSet::WriteBytes(t.directory.File("EARTH4.MCP"), set.PointBytes());
  DrawRectangularMap(t.program);
  EXPECT_EQ(t.CountColour(kCyan), 0);
}

// ----- lakes and rivers ------------------------------------------------------

TEST(DrawRectangularMap, LakesAndRiversOnlyOffTheWorldMapAndWhenEnabled) {
  struct Case {
    int mode;
    int lakesAndRivers;
    bool lakesDrawn;
  } cases[] = {{0, 1, false}, {5, 1, true}, {5, -1, false}, {100, 1, true}};
  for (const Case& c : cases) {
    MapProgram t;
    // Segment numbers decide the kind of line: 552 is still drawn as coast and 553 already as a
    // lake or river, so the pair tests both sides of the boundary.
    SyntheticMapSet()
        .Segment(552, {{-600, 1200}, {600, 1200}})
        .Segment(553, {{-600, -1200}, {600, -1200}})
        .WriteTo(t.directory.path().string(), "EARTH4");
    t.program.settings.mapMode = common::MapModeFromCode(c.mode);
    t.program.settings.zoomHalfHeight = 2700;
    t.program.settings.features.lakesAndRivers = common::SwitchFromCode(c.lakesAndRivers);
    DrawRectangularMap(t.program);
    const platform::PixelPoint coast = t.MapUnits(300, 1200);
    // Longitude 300 and not 0, because the zero meridian has the lakes' colour and would pass for
    // a lake where none is drawn.
    const platform::PixelPoint lake = t.MapUnits(300, -1200);
    EXPECT_EQ(t.Pixel(coast.x_px, coast.y_px), kCyan) << c.mode;
    EXPECT_EQ(t.Pixel(lake.x_px, lake.y_px) == kLightBlue, c.lakesDrawn) << c.mode << " " << c.lakesAndRivers;
  }
}

// ----- file sets ---------------------------------------------------------------

struct SetCase {
  int mode;
  // Counts for the zoom modes, 100 and up. With 1125 mode 200 takes EARTH2, while modes 0 and 5
  // take EARTH4 with the same value.
  int halfHeight;
  const char* expected;
};

TEST(DrawRectangularMap, FileSetFollowsTheViewSize) {
  const SetCase cases[] = {
      {0, 1125, "EARTH4"},   {5, 1125, "EARTH4"},   {100, 450, "EARTH1"},  {100, 675, "EARTH1"},
      {100, 900, "EARTH1"},  {200, 1125, "EARTH2"}, {300, 1350, "EARTH2"}, {100, 1800, "EARTH3"},
      {100, 2700, "EARTH4"},
  };
  MapProgram t;
  // The directory ends in a slash because file names are appended to it directly.
  t.program.settings.mapDatabaseDirectory = std::string(KALVIRO_SOURCE_DIR) + "/data/";
  for (const SetCase& c : cases) {
    t.program.settings.mapMode = common::MapModeFromCode(c.mode);
    t.program.settings.zoomHalfHeight = c.halfHeight;
    // The program is reused from case to case, so the name is cleared to make sure that this
    // drawing sets it and not the one before.
    t.program.display.mapFileSet.clear();
    DrawRectangularMap(t.program);
    EXPECT_EQ(t.program.display.mapFileSet, c.expected) << c.mode << " " << c.halfHeight;
    EXPECT_GT(t.CountColour(kCyan), 1000) << "the bundled coastlines are drawn";
  }
}

TEST(DrawRectangularMap, WithOnlyEarth4EveryZoomDrawsFromEarth4) {
  MapProgram t;
  // The line spans 40 degrees of longitude about the default centre, more than the narrowest view,
  // which is 30 degrees wide at half-height 450. Some of it is therefore visible at each of the
  // sizes below.
  SyntheticMapSet().Segment(1, {{-1200, 0}, {1200, 300}}).WriteTo(t.directory.path().string(), "EARTH4");
  for (int h : {450, 675, 900, 1125, 1350, 1800, 2700}) {
    t.program.settings.mapMode = common::MapModeFromCode(100);
    t.program.settings.zoomHalfHeight = h;
    DrawRectangularMap(t.program);
    EXPECT_EQ(t.program.display.mapFileSet, "EARTH4") << h;
    EXPECT_GT(t.CountColour(kCyan), 0) << h;
  }
}

TEST(DrawRectangularMap, SetWithAMissingFileFallsBackToTheNextCoarser) {
  MapProgram t;
  // A set counts as present only with both of its files. Half-height 450 asks for EARTH1, which
  // lacks its points, and gets EARTH2; 1800 asks for EARTH3, which lacks its index, and gets
  // EARTH4. 1350 and 2700 find their own sets whole.
  const std::string dir = t.directory.path().string();
  // EARTH1 has no points file, EARTH3 no index; EARTH2 and EARTH4 are whole and
  // each draw a line of their own.
  SyntheticMapSet().Segment(1, {{-600, 600}, {600, 600}}).WriteTo(dir, "EARTH1");
  std::filesystem::remove(dir + "/EARTH1.MCP");
  SyntheticMapSet().Segment(1, {{-600, 300}, {600, 300}}).WriteTo(dir, "EARTH2");
  SyntheticMapSet().Segment(1, {{-600, -300}, {600, -300}}).WriteTo(dir, "EARTH3");
  std::filesystem::remove(dir + "/EARTH3.MCX");
  SyntheticMapSet().Segment(1, {{-600, -600}, {600, -600}}).WriteTo(dir, "EARTH4");
  struct Case {
    int halfHeight;
    const char* set;
    double lineLatitude;
  } cases[] = {{450, "EARTH2", 5}, {1350, "EARTH2", 5}, {1800, "EARTH4", -10}, {2700, "EARTH4", -10}};
  t.program.settings.mapMode = common::MapModeFromCode(100);
  for (const Case& c : cases) {
    t.program.settings.zoomHalfHeight = c.halfHeight;
    DrawRectangularMap(t.program);
    EXPECT_EQ(t.program.display.mapFileSet, c.set) << c.halfHeight;
    // The sets have their lines at different latitudes, so a coloured pixel here shows that the
    // points came from the set that is named. The table is in degrees, hence the factor 60: 5
    // becomes 300 arc-minutes.
    const platform::PixelPoint p = t.MapUnits(300, c.lineLatitude * 60);
    EXPECT_EQ(t.Pixel(p.x_px, p.y_px), kCyan) << c.halfHeight;
  }
}

TEST(DrawRectangularMap, MissingEarth4EndsTheProgramWithTheMissingFilesScreen) {
  MapProgram t;
  // A finer set alone does not help: the rule falls back only towards EARTH4.
  SyntheticMapSet().Segment(1, {{0, 0}, {60, 60}}).WriteTo(t.directory.path().string(), "EARTH1");
  t.program.settings.mapMode = common::MapModeFromCode(0);
  // The message screen waits for a key before the program ends, so the key has to be queued before
  // the drawing starts.
  t.platform.PushKey("x");
  try {
    DrawRectangularMap(t.program);
    FAIL() << "the program did not end";
  } catch (const platform::ExitRequest& exit) {
    EXPECT_NE(exit.status, 0);
    EXPECT_EQ(exit.reason, "no rectangular map database files (at least EARTH4.MCX and EARTH4.MCP) in " +
                               t.program.settings.mapDatabaseDirectory);
  }
  EXPECT_FALSE(t.screen().Mode().graphics);
  const std::vector<std::string> lines = t.screen().TextLines();
  // ASSERT, because the lines are indexed below and a shorter screen would be read past its end.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "ALL Rectangular Map Database Files are missing!");
  EXPECT_EQ(lines[1], "Check MAP DATABASE FILES Path with F7 from Main Menu.");
  EXPECT_EQ(lines[2], "Minimum files required are EARTH4.MCX and EARTH4.MCP.");
  EXPECT_EQ(lines[3], "Program MERIDANE PLUS has been aborted.");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "Press any key to return to DOS ...");
  // Cell counts rows and columns from 1 and lines counts from 0, so Cell(1, 1) begins lines[0] and
  // Cell(6, 1) begins lines[5], the key prompt.
  EXPECT_EQ(t.screen().Cell(1, 1).foreground, 12);
  EXPECT_EQ(t.screen().Cell(6, 1).foreground, 7);
  EXPECT_EQ(t.platform.speaker.Played().size(), 1u);
}

// A file that is there but cannot be read is named with what is wrong with
// it, on the screen and in the error output; it is not called missing.
TEST(DrawRectangularMap, AnUnusableMapFileIsNamedWithItsReason) {
  for (const testing::UnusableFileCase& c : testing::UnusableFileCases()) {
    SCOPED_TRACE(c.what);
    MapProgram t;
    SyntheticMapSet().Segment(1, {{0, 0}, {60, 60}}).WriteTo(t.directory.path().string(), "EARTH4");
    // The good points file makes way for the unusable one, while the index stays readable. The
    // failure can then come from EARTH4.MCP alone, and that is the name the message must give.
    std::filesystem::remove(t.directory.path() / "EARTH4.MCP");
    c.make(t.directory.path() / "EARTH4.MCP");
    t.program.settings.mapMode = common::MapMode::kWorld;
    t.platform.PushKey("x");
    const std::string file = t.program.settings.mapDatabaseDirectory + "EARTH4.MCP";
    try {
      DrawRectangularMap(t.program);
      // ADD_FAILURE lets the loop go on to the next kind of unusable file; FAIL would return from
      // the whole test.
      ADD_FAILURE() << "the program did not end";
    } catch (const platform::ExitRequest& exit) {
      EXPECT_EQ(exit.status, 1);
      EXPECT_EQ(exit.reason, "map database file " + file + " cannot be read: " + c.refusal);
    }
    const std::vector<std::string> lines = t.screen().TextLines();
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "A Rectangular Map Database File cannot be read!");
    EXPECT_EQ(lines[1], "The file " + file);
    EXPECT_EQ(lines[2], std::string("cannot be read: ") + c.refusal + ".");
    EXPECT_EQ(lines[7], "Press any key to return to DOS ...");
  }
}

// ----- damaged files -----------------------------------------------------------

TEST(DrawRectangularMap, DamagedFilesDrawWhatTheyCanAndNeverFail) {
  SyntheticMapSet good;
  good.Segment(1, {{-600, 600}, {600, 600}, {600, 1200}}).Segment(2, {{-1200, -600}, {1200, -600}});
  const std::string index = good.IndexBytes();
  const std::string points = good.PointBytes();
  // A fixed seed gives the same garbage on each run, so a failure can be repeated.
  std::mt19937 random(20261223);
  std::string garbage(5000, '\0');
  for (char& c : garbage) c = static_cast<char>(random());
  std::string hugeSegment = index;
  // Bytes 4 and 5 of an index record hold its point count, low byte first. The points file has 5
  // points in all, so the claimed count runs far past its end.
  hugeSegment[4] = '\xFF';
  hugeSegment[5] = '\x7F';  // 32767 points from record 1
  std::string badPoint = points;
  badPoint[0] = '\xFF';
  badPoint[1] = '\x7F';  // longitude 32767: out of range, skipped
  // The cuts follow the record sizes. 20 bytes of index are the 14 of record 1 and 6 of record 2;
  // 12 bytes of points are three points of 4 bytes, which is all of record 1 and nothing of record
  // 2.
  struct Case {
    const char* name;
    std::string indexBytes, pointBytes;
  } cases[] = {
      {"empty index", "", points},
      {"empty points", index, ""},
      {"index cut inside record 2", index.substr(0, 20), points},
      {"points cut after 3", index, points.substr(0, 12)},
      {"garbage index", garbage, points},
      {"garbage points", index, garbage},
      {"garbage both", garbage, garbage.substr(1000)},
      {"segment longer than the file", hugeSegment, points},
      {"point out of range", index, badPoint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapProgram t;
    t.program.settings.mapMode = common::MapModeFromCode(5);
    SyntheticMapSet::WriteBytes(t.directory.File("EARTH4.MCX"), c.indexBytes);
    SyntheticMapSet::WriteBytes(t.directory.File("EARTH4.MCP"), c.pointBytes);
    DrawRectangularMap(t.program);
    // Damaged contents are not treated as a missing file: the set stays in use, the program does
    // not end, and the drawing does not count as aborted by the user.
    EXPECT_EQ(t.program.display.mapFileSet, "EARTH4");
    EXPECT_FALSE(t.program.display.abortRequest);
  }
  // With the first point out of range the segment starts at its second point.
  MapProgram t;
  t.program.settings.mapMode = common::MapModeFromCode(5);
  SyntheticMapSet::WriteBytes(t.directory.File("EARTH4.MCX"), index);
  SyntheticMapSet::WriteBytes(t.directory.File("EARTH4.MCP"), badPoint);
  DrawRectangularMap(t.program);
  // Record 1 runs east along 10N and then north along 10E. Losing its first point removes the
  // eastward leg, on which (-300, 600) lies, but keeps the northward one, on which (600, 900)
  // lies.
  const platform::PixelPoint lostEnd = t.MapUnits(-300, 600);
  const platform::PixelPoint kept = t.MapUnits(600, 900);
  EXPECT_NE(t.Pixel(lostEnd.x_px, lostEnd.y_px), kCyan);
  EXPECT_EQ(t.Pixel(kept.x_px, kept.y_px), kCyan);
}

// ----- ENTER during the drawing --------------------------------------------------

// Delivers a key on the n-th pump (the drawing pumps when it polls the keyboard).
class KeyOnPump final : public platform::Frontend {
 public:
  KeyOnPump(int pump, std::string key) : pump_(pump), key_(std::move(key)) {}
  void Pump(platform::Platform& platform, int /*waitMs*/) override {
    // Counting starts at 1, so 2 means the second pump. The test for equality delivers the key
    // once, however many pumps follow.
    if (++pumps == pump_) platform.PushKey(key_);
  }
  int pumps = 0;

 private:
  int pump_;
  std::string key_;
};

TEST(DrawRectangularMap, EnterDuringTheCoastlinesStopsBeforeLakesAndSecondHeader) {
  struct Case {
    const char* name;
    // ENTER on pump 2 arrives before record 540 is reached, and on pump 35 after it is drawn but
    // before the lakes. The drawing ends before pump 1000, so that case sees no key.
    int pump;
    std::string key;
    bool aborted;
  } cases[] = {
      {"ENTER at the second poll", 2, platform::keys::kEnter, true},
      {"ENTER at the last coastline poll", 35, platform::keys::kEnter, true},
      {"another key", 2, "X", false},
      {"no key", 1000, platform::keys::kEnter, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapProgram t;
    KeyOnPump frontend(c.pump, c.key);
    t.platform.AttachFrontend(&frontend);
    t.program.settings.mapMode = common::MapModeFromCode(5);  // 90W..90E, 45S..45N: the lakes pass runs
    t.program.settings.autoMaps = common::Switch::kOn;
    // Record 1 runs through the header's row of digits and "A" (row 5 of the
    // screen); record 540 and the lake 600 come after the second poll.
    SyntheticMapSet()
        .Segment(1, {{4063, 2646}, {5366, 2646}})
        .Segment(540, {{-1200, 1200}, {1200, 1200}})
        .Segment(600, {{-1200, -1200}, {1200, -1200}})
        .WriteTo(t.directory.path().string(), "EARTH4");
    DrawRectangularMap(t.program);
    EXPECT_EQ(t.program.display.abortRequest, c.aborted);
    // The view reaches 5400 arc-minutes either side of the centre, so longitude 4063 falls at
    // about 320 + 4063 / 5400 x 319 = column 560 and 5366 at about 637. Latitude 2646 falls near
    // row 5, inside the rows counted.
    EXPECT_GT(t.CountColour(kCyan, 560, 0, 639, 10), 0) << "record 1 is drawn in every case";
    const platform::PixelPoint coast = t.MapUnits(300, 1200);
    const platform::PixelPoint lake = t.MapUnits(300, -1200);
    // An abort at pump 2 leaves record 540 undrawn; one at pump 35 comes too late to stop it.
    EXPECT_EQ(t.Pixel(coast.x_px, coast.y_px) == kCyan, !c.aborted || c.pump > 34);
    EXPECT_EQ(t.Pixel(lake.x_px, lake.y_px) == kLightBlue, !c.aborted);
    // The second header repairs the "A" the coastline crossed.
    EXPECT_EQ(ShowsGlyph(t, GlyphOf('A'), 625, 3, kLightGreen), !c.aborted);
    // The drawing ends in whole-screen pixels either way.
    EXPECT_EQ(t.screen().WorldToPixel(10, 10), (platform::PixelPoint{10, 10}));
    // The frontend is declared after the program and so is destroyed first; detaching it keeps the
    // platform from holding a pointer to a dead object.
    t.platform.AttachFrontend(nullptr);
  }
}

TEST(DrawRectangularMap, MotionMapDoesNotPollTheKeyboard) {
  MapProgram t;
  SyntheticMapSet().Segment(540, {{-1200, 1200}, {1200, 1200}}).WriteTo(t.directory.path().string(), "EARTH4");
  t.program.display.motionMap = true;
  // The key is waiting before the drawing starts. If the drawing polled, it would swallow ENTER
  // and stop before record 540, as the ENTER test above shows for an ordinary map.
  t.platform.PushKey(platform::keys::kEnter);
  DrawRectangularMap(t.program);
  EXPECT_FALSE(t.program.display.abortRequest);
  EXPECT_EQ(t.platform.PollKey(), platform::keys::kEnter) << "the key is left for the loop";
  const platform::PixelPoint coast = t.MapUnits(300, 1200);
  EXPECT_EQ(t.Pixel(coast.x_px, coast.y_px), kCyan);
}

// ----- grid and labels ----------------------------------------------------------

struct GlyphExpectation {
  char character;
  // Top left corner of the glyph's cell, in screen pixels. Digits of one label stand 10 columns
  // apart, and a minus stands 8 before the first digit.
  int x, y;
  int colour;
};

void ExpectGlyphs(MapProgram& t, std::initializer_list<GlyphExpectation> glyphs) {
  for (const GlyphExpectation& g : glyphs)
    EXPECT_TRUE(ShowsGlyph(t, GlyphOf(g.character), g.x, g.y, g.colour))
        << "'" << g.character << "' at " << g.x << "," << g.y;
}

TEST(DrawMapGrid, LabelsOfTheAtlanticWorldMap) {
  MapProgram t;
  // A set without segments: the files must exist for the map to be drawn at all, but nothing
  // except grid, labels and header reaches the screen.
  SyntheticMapSet().WriteTo(t.directory.path().string(), "EARTH4");
  t.program.settings.features.gridLines = 1;
  DrawRectangularMap(t.program);
  ExpectGlyphs(t, {
                      {'8', 4, 11, kLightGrey},   {'0', 14, 11, kLightGrey},   // 80N
                      {'-', 2, 268, kLightGrey},  {'3', 10, 268, kLightGrey},  // 30S
                      {'0', 20, 268, kLightGrey},
                      {'-', 32, 392, kLightGrey}, {'1', 40, 392, kLightGrey},  // 150W
                      {'5', 50, 392, kLightGrey}, {'0', 60, 392, kLightGrey},
                      {'0', 4, 198, kWhite},      // the equator
                      {'0', 317, 392, kWhite},    // the zero meridian
                  });
  // Grid lines in blue, the equator and meridian in light blue.
  EXPECT_EQ(t.Pixel(200, t.MapUnits(0, 600).y_px), 1);
  EXPECT_EQ(t.Pixel(200, 200), kLightBlue);
  EXPECT_EQ(t.Pixel(320, 100), kLightBlue);
}

TEST(DrawMapGrid, LabelsOfPacificMaps) {
  {
    MapProgram t;
    SyntheticMapSet().WriteTo(t.directory.path().string(), "EARTH4");
    t.program.settings.features.gridLines = 1;
    t.program.display.pacificCentred = true;
    DrawRectangularMap(t.program);
    // 150W at x = 12600 is "-150"; the 180-degree meridian is light blue and unlabelled.
    ExpectGlyphs(t, {{'-', 351, 392, kLightGrey},
                     {'1', 359, 392, kLightGrey},
                     {'5', 369, 392, kLightGrey},
                     {'0', 379, 392, kLightGrey}});
    EXPECT_EQ(t.Pixel(320, 100), kLightBlue);
    EXPECT_EQ(t.CountColour(kWhite, 300, 385, 340, 399), 0);
  }
  {
    // A Pacific zoom map with 10-degree spacing: 170E without a sign, 180, and 170W.
    MapProgram t;
    // Half-height 675 asks for EARTH1, so this set is enough and no EARTH4 is needed.
    SyntheticMapSet().WriteTo(t.directory.path().string(), "EARTH1");
    t.program.settings.features.gridLines = 1;
    t.program.settings.mapMode = common::MapModeFromCode(100);
    t.program.settings.zoomHalfHeight = 675;
    t.program.display.pacificCentred = true;
    // The view is 45 degrees wide, 1350 arc-minutes each way, so it covers 8850 to 11550. That
    // holds 170E at 10200 in the middle, 180 at 10800 and 170W at 11400, near column 604.
    t.program.display.centreX = 10200;
    t.program.display.centreY = 0;
    DrawRectangularMap(t.program);
    ExpectGlyphs(t, {{'1', 306, 392, kLightGrey},
                     {'7', 316, 392, kLightGrey},
                     {'0', 326, 392, kLightGrey},
                     {'-', 582, 392, kLightGrey},
                     {'1', 590, 392, kLightGrey},
                     {'7', 600, 392, kLightGrey},
                     {'0', 610, 392, kLightGrey}});
    // A minus would stand 8 columns before the first digit, at 306 - 8 = 298.
    EXPECT_FALSE(ShowsGlyph(t, kGlyphMinus, 298, 392, kLightGrey));
    EXPECT_EQ(t.CountColour(kLightGrey, 290, 392, 305, 396), 0);
  }
}

TEST(DrawMapGrid, LabelsTooCloseToTheLeftEdgeAreLeftOut) {
  MapProgram t;
  SyntheticMapSet().WriteTo(t.directory.path().string(), "EARTH1");
  t.program.settings.features.gridLines = 1;
  t.program.settings.mapMode = common::MapModeFromCode(100);
  t.program.settings.zoomHalfHeight = 675;
  t.program.display.pacificCentred = true;
  // The left edge is 10300 - 1350 = 8950, so 150E at 9000 is 50 arc-minutes, about 12 columns,
  // inside it. A three-digit label starts 14 columns before its line, as 170E does above, and
  // would begin at -1.
  t.program.display.centreX = 10300;  // the 150E line falls at column 13
  DrawRectangularMap(t.program);
  EXPECT_EQ(t.CountColour(kLightGrey, 0, 390, 40, 398), 0);
  EXPECT_EQ(t.Pixel(13, 300), 1) << "the line itself is drawn";
}

TEST(DrawMapGrid, TwoColourAdaptersDrawPatternedLinesWithoutLabels) {
  MapProgram t(common::Adapter::kCga);  // CGA: H 158
  SyntheticMapSet().WriteTo(t.directory.path().string(), "EARTH4");
  t.program.settings.features.gridLines = 1;
  DrawRectangularMap(t.program);
  const int row = t.MapUnits(0, 600).y_px;
  const int set = t.CountColour(1, 1, row, 638, row);
  // A solid line would set about 638 pixels. Between 39 and 159 means that the line is there but
  // dotted, without fixing the exact pattern.
  EXPECT_GT(set, 638 / 16);
  EXPECT_LT(set, 638 / 4);
  // No labels: where "-150" would start (columns 32..47 of rows 152..156) only
  // the dotted 80S line passes.
  EXPECT_LE(t.CountColour(1, 30, 150, 49, 157), 4);
}

TEST(DrawMapGrid, NoGridLeavesOnlyTheEquatorAndMeridian) {
  MapProgram t;
  SyntheticMapSet().WriteTo(t.directory.path().string(), "EARTH4");
  // The grid switch is left at its default here, which draws neither blue lines nor grey labels.
  DrawRectangularMap(t.program);
  EXPECT_EQ(t.CountColour(1), 0);
  EXPECT_EQ(t.CountColour(kLightGrey), 0);
  EXPECT_EQ(t.Pixel(100, 200), kLightBlue);
}

// ----- the header ----------------------------------------------------------------

TEST(DrawMapHeader, WidthZoomWordAndLetter) {
  // The number is the map's width in degrees, half-height / 15 on zoom maps: 1125 gives 75, 450
  // gives 30. The quadrant shows 180 although its half-height is 1125, and the world map shows no
  // number. A tracking map shows T even with automatic maps off; otherwise A appears just when
  // they are on.
  struct Case {
    const char* name;
    int mode, halfHeight, autoMaps;
    std::vector<GlyphExpectation> glyphs;
    bool letterErased;
  } cases[] = {
      {"zoom 75", 100, 1125, 1,
       {{'7', 600, 3, kLightGreen}, {'5', 610, 3, kLightGreen}, {'Z', 595, 10, kLightMagenta},
        {'O', 605, 10, kLightMagenta}, {'O', 615, 10, kLightMagenta}, {'M', 625, 10, kLightMagenta},
        {'A', 625, 3, kLightGreen}},
       false},
      {"zoom 180", 200, 2700, -1,
       {{'1', 590, 3, kLightGreen}, {'8', 600, 3, kLightGreen}, {'0', 610, 3, kLightGreen}},
       true},
      {"tracking map", 300, 450, -1, {{'3', 600, 3, kLightGreen}, {'0', 610, 3, kLightGreen}, {'T', 625, 3, kLightGreen}},
       false},
      {"quadrant", 7, 1125, 1,
       {{'1', 590, 3, kLightGreen}, {'8', 600, 3, kLightGreen}, {'0', 610, 3, kLightGreen}, {'A', 625, 3, kLightGreen}},
       false},
      {"world", 0, 1125, -1, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapProgram t;
    SyntheticMapSet().WriteTo(t.directory.path().string(), "EARTH4");
    t.program.settings.mapMode = common::MapModeFromCode(c.mode);
    t.program.settings.zoomHalfHeight = c.halfHeight;
    t.program.settings.autoMaps = common::SwitchFromCode(c.autoMaps);
    DrawRectangularMap(t.program);
    for (const GlyphExpectation& g : c.glyphs)
      EXPECT_TRUE(ShowsGlyph(t, GlyphOf(g.character), g.x, g.y, g.colour)) << g.character << " at " << g.x;
    if (c.letterErased) {
      // The area is the letter's whole 8 x 5 cell, columns 625 to 632 and rows 3 to 7.
      EXPECT_EQ(t.CountColour(kLightGreen, 625, 3, 632, 7), 0);
    }
    if (c.mode == 0) {
      EXPECT_EQ(t.CountColour(kLightGreen) + t.CountColour(kLightMagenta), 0);
    }
  }
}

TEST(DrawMapHeader, TwoColourAdaptersPrintText) {
  struct Case {
    common::Adapter adapter;
    int mode, halfHeight, autoMaps;
    const char* text;  // from column 75 of row 1
  } cases[] = {
      {common::Adapter::kCga, 100, 1125, 1, " 75°A"}, {common::Adapter::kHercules, 200, 2700, -1, "180°"},
      {common::Adapter::kCga, 300, 675, -1, " 45°T"}, {common::Adapter::kHercules, 3, 1125, 1, "180°A"},
      {common::Adapter::kCga, 0, 1125, 1, "A"},
  };
  for (const Case& c : cases) {
    MapProgram t(c.adapter);
    SyntheticMapSet().WriteTo(t.directory.path().string(), "EARTH4");
    t.program.settings.mapMode = common::MapModeFromCode(c.mode);
    t.program.settings.zoomHalfHeight = c.halfHeight;
    t.program.settings.autoMaps = common::SwitchFromCode(c.autoMaps);
    t.program.display.pacificCentred = c.mode == 3;
    DrawRectangularMap(t.program);
    const std::string line = t.screen().TextLines().at(0);
    // Column 75 is index 74. The degree sign takes more than one byte in UTF-8, but it comes after
    // this point, so the byte index still matches the column. The length test keeps substr from
    // throwing on a short line, which is then compared whole and shown in the message.
    EXPECT_EQ(line.size() >= 74 ? line.substr(74) : line, c.text) << static_cast<int>(c.adapter) << " " << c.mode;
  }
}

}  // namespace
}  // namespace kalviro::maps
