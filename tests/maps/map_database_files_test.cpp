/*
 * Checks the decoding of the map database: a segment index (.MCX), map points (.MCP) and the same
 * points on a globe (.XYZ). The tests take their input from two places: the four bundled sets,
 * read and decoded once and then shared, and a small set built byte by byte, which the failure
 * tests damage in one place at a time. Record numbers count from 1 throughout, while the decoded
 * vectors count from 0, so most lookups subtract one. Decoding whole files comes first; the reads
 * of single records are then held against its results.
 */
#include "maps/map_database_files.h"

#include <gtest/gtest.h>

#include "support/string_input_file.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"

namespace kalviro::maps {
namespace {

// The order matters: the tests take front() as the finest set, back() as the world map and [2] as
// EARTH3, and expect the number of points to fall from each set to the next.
const std::array<std::string, 4> kSetNames = {"EARTH1", "EARTH2", "EARTH3", "EARTH4"};

// A file that can't be opened is recorded as a failure but doesn't stop the test; the caller then
// gets an empty string. Binary mode keeps the bytes from being translated on platforms that treat
// line ends specially.
std::string ReadBundled(const std::string& name) {
  std::ifstream in(std::string(KALVIRO_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing bundled file data/" << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Keeps the raw bytes beside the decoded set, because later tests cut prefixes from them or read
// single records out of them and compare with the decoded set.
struct BundledSet {
  std::string name;
  std::string index, points, globe;
  MapDatabaseSet set;
};

// The first call reads and decodes all four sets, and later calls return the same vector. A
// missing file is therefore reported in whichever test happens to call first; the others notice it
// through the check of the decoded set.
const std::vector<BundledSet>& BundledSets() {
  static const std::vector<BundledSet> sets = [] {
    std::vector<BundledSet> out;
    for (const auto& name : kSetNames) {
      BundledSet s;
      s.name = name;
      s.index = ReadBundled(name + ".MCX");
      s.points = ReadBundled(name + ".MCP");
      s.globe = ReadBundled(name + ".XYZ");
      s.set = DecodeMapDatabaseSet(s.index, s.points, s.globe);
      out.push_back(std::move(s));
    }
    return out;
  }();
  return sets;
}

using StringFile = testing::StringInputFile;

// Goes through the unsigned type so that the shift brings in no sign bits. Low byte first: -7
// becomes 0xFFF9 and is written as F9 FF.
void PutInt16(std::string& out, int v) {
  const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
  out.push_back(static_cast<char>(u & 0xFF));
  out.push_back(static_cast<char>(u >> 8));
}

// Builds one 14-byte index record: a four-byte first point number, then five two-byte values. The
// order of the bounds must stay both longitudes, then north, then south. 70000 is 0x00011170 and
// is written as 70 11 01 00.
std::string IndexRecordBytes(std::int32_t first, int count, int lon1, int lon2, int north, int south) {
  std::string out;
  const auto u = static_cast<std::uint32_t>(first);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
  PutInt16(out, count);
  PutInt16(out, lon1);
  PutInt16(out, lon2);
  PutInt16(out, north);
  PutInt16(out, south);
  return out;
}

// Four bytes, longitude before latitude, both in arc-minutes.
std::string PointBytes(int lon, int lat) {
  std::string out;
  PutInt16(out, lon);
  PutInt16(out, lat);
  return out;
}

// Six bytes. No range check here, so a test can write a component such as 10001 that the decoder
// must refuse.
std::string GlobeBytes(const GlobePointRecord& g) {
  std::string out;
  PutInt16(out, g.x);
  PutInt16(out, g.y);
  PutInt16(out, g.z);
  return out;
}

// A small well-formed set: 851 one-point segments, point k at (k, -k) arc-minutes.
struct SmallSet {
  std::string index, points, globe;
};
// Segment k holds just point k, so its bounds are that point's own coordinates. The globe file
// comes from GlobePointOf, which keeps the two point files in step. The sizes are 851 x 14, 851 x
// 4 and 851 x 6 bytes, and the offsets in the failure cases rely on them.
SmallSet MakeSmallSet() {
  SmallSet s;
  for (int k = 1; k <= kSegmentCount; ++k) {
    s.index += IndexRecordBytes(k, 1, k, k, -k, -k);
    s.points += PointBytes(k, -k);
    s.globe += GlobeBytes(GlobePointOf(PointRecord{static_cast<std::int16_t>(k), static_cast<std::int16_t>(-k)}));
  }
  return s;
}

TEST(MapDatabaseFiles, RecordsDecodeLittleEndianSigned) {
  // 70000 doesn't fit in 16 bits and 300 doesn't fit in 8, so a decoder that drops high bytes
  // fails here. The bounds are the extremes of the map, 180 and 90 degrees in arc-minutes.
  const auto index = DecodeSegmentIndexRecord(IndexRecordBytes(70000, 300, -10800, 10800, 5400, -5400));
  EXPECT_EQ(index, (SegmentIndexRecord{70000, 300, -10800, 10800, 5400, -5400}));
  // bytes written by hand: first point 0x01020304, count 0x0102, ...
  const std::string raw("\x04\x03\x02\x01\x02\x01\xFF\xFF\x00\x80\x10\x00\xF0\xFF", 14);
  // The length 14 is given with the literal because it contains zero bytes; without it the string
  // would end after the eighth byte. FF FF reads as -1, 00 80 as -32768, 10 00 as 16 and F0 FF as
  // -16.
  EXPECT_EQ(DecodeSegmentIndexRecord(raw), (SegmentIndexRecord{0x01020304, 0x0102, -1, -32768, 16, -16}));
  EXPECT_EQ(DecodePointRecord(PointBytes(-7, 5399)), (PointRecord{-7, 5399}));
  EXPECT_EQ(DecodeGlobePointRecord(GlobeBytes({-10000, 1, 9999})), (GlobePointRecord{-10000, 1, 9999}));
}

TEST(MapDatabaseFiles, GlobePointOfKnownPlaces) {
  struct Case {
    int lon, lat;
    GlobePointRecord expected;
  };
  // 10000 x (cos lat cos lon, cos lat sin lon, sin lat), worked by hand.
  const Case cases[] = {
      {0, 0, {10000, 0, 0}},         {5400, 0, {0, 10000, 0}},       {-5400, 0, {0, -10000, 0}},
      {10800, 0, {-10000, 0, 0}},    {0, 5400, {0, 0, 10000}},       {0, -5400, {0, 0, -10000}},
      {2700, 1800, {6124, 6124, 5000}},  // 45E 30N: cos30 cos45 = 0.61237, sin30 = 0.5
      {-6300, -3600, {-1294, -4830, -8660}},  // 105W 60S: 0.5 cos105 = -0.12941, 0.5 sin(-105) = -0.48296
  };
  for (const auto& c : cases) {
    // The expected values need rounding to nearest, not cutting off: 10000 x 0.61237 is 6123.7 and
    // must give 6124, and -4829.6 must give -4830.
    const auto g = GlobePointOf(PointRecord{static_cast<std::int16_t>(c.lon), static_cast<std::int16_t>(c.lat)});
    EXPECT_EQ(g, c.expected) << c.lon << "," << c.lat << " -> " << g.x << " " << g.y << " " << g.z;
  }
}

TEST(MapDatabaseFiles, BundledSetsHaveTheFixedStructure) {
  for (const auto& b : BundledSets()) {
    SCOPED_TRACE(b.name);
    const auto& set = b.set;
    ASSERT_TRUE(set.check.Ok()) << MapFileStatusText(set.check.status) << " in " << set.badFile << " at record "
                                << set.check.badRecord;
    ASSERT_EQ(set.segments.size(), static_cast<std::size_t>(kSegmentCount));
    ASSERT_EQ(set.globePoints.size(), set.points.size());
    // The segments tile the point files in order, without gaps or overlaps.
    std::int64_t next = 1;
    // next is the record number the coming segment must start at. A gap, an overlap or a segment
    // out of order shows up as a mismatch at once, and after the last segment next - 1 must be the
    // number of points.
    for (std::size_t i = 0; i < set.segments.size(); ++i) {
      const auto& s = set.segments[i];
      ASSERT_EQ(s.firstPoint, next) << "segment " << i + 1;
      ASSERT_GE(s.pointCount, 1) << "segment " << i + 1;
      next += s.pointCount;
    }
    EXPECT_EQ(next - 1, static_cast<std::int64_t>(set.points.size()));
  }
}

TEST(MapDatabaseFiles, BundledIndexBoundsEncloseTheirPoints) {
  for (const auto& b : BundledSets()) {
    SCOPED_TRACE(b.name);
    const auto& set = b.set;
    ASSERT_TRUE(set.check.Ok());
    for (std::size_t i = 0; i < set.segments.size(); ++i) {
      const auto& s = set.segments[i];
      // firstPoint counts from 1, so record 1 is at begin() + 0. The passed check guarantees that
      // the range lies inside the points and isn't empty, which the dereferences of the minimum
      // and maximum below depend on.
      const auto begin = set.points.begin() + (s.firstPoint - 1);
      const auto end = begin + s.pointCount;
      const auto [south, north] =
          std::minmax_element(begin, end, [](auto& a, auto& c) { return a.latitude < c.latitude; });
      const auto [west, east] =
          std::minmax_element(begin, end, [](auto& a, auto& c) { return a.longitude < c.longitude; });
      EXPECT_EQ(s.northernmostLatitude, north->latitude) << "segment " << i + 1;
      EXPECT_EQ(s.southernmostLatitude, south->latitude) << "segment " << i + 1;
      // The two longitude bounds may come in either order, so they are sorted before comparing;
      // the latitude bounds have fixed places. The bounds must be exact, not merely wide enough.
      EXPECT_EQ(std::min(s.longitudeBound, s.otherLongitudeBound), west->longitude) << "segment " << i + 1;
      EXPECT_EQ(std::max(s.longitudeBound, s.otherLongitudeBound), east->longitude) << "segment " << i + 1;
      // No step within a segment is wide enough to be taken for a crossing of
      // the map's seam (the drawing's test is 8000 arc-minutes): segments end
      // on the date line instead of crossing it.
      for (auto p = begin; p + 1 < end; ++p) {
        // A step over the date line, say from 10790 to -10790, would differ by 21580 and fail. A
        // segment of one point has no pairs and passes.
        ASSERT_LT(std::abs(p->longitude - (p + 1)->longitude), 8000) << "segment " << i + 1;
      }
    }
  }
}

TEST(MapDatabaseFiles, BundledGlobePointsMatchTheMapPoints) {
  for (const auto& b : BundledSets()) {
    SCOPED_TRACE(b.name);
    const auto& set = b.set;
    ASSERT_TRUE(set.check.Ok());
    int worst = 0;
    // Keeps the largest deviation over all components of a set, so a bad file gives one failure
    // instead of thousands.
    for (std::size_t i = 0; i < set.points.size(); ++i) {
      const auto expected = GlobePointOf(set.points[i]);
      const auto& g = set.globePoints[i];
      worst = std::max({worst, std::abs(g.x - expected.x), std::abs(g.y - expected.y), std::abs(g.z - expected.z)});
    }
    // Within rounding: the generator and this program may differ in the last bit of a cosine.
    EXPECT_LE(worst, 1);
  }
}

TEST(MapDatabaseFiles, BundledSetsShareChunkEndsAndCoarsen) {
  const auto& sets = BundledSets();
  for (const auto& b : sets) ASSERT_TRUE(b.set.check.Ok()) << b.name;
  // Point counts are compared with the set just before, but end points with the finest set, so
  // small shifts can't add up from set to set.
  const auto& finest = sets.front().set;
  for (std::size_t k = 1; k < sets.size(); ++k) {
    SCOPED_TRACE(sets[k].name);
    const auto& set = sets[k].set;
    // Coarser sets hold fewer points...
    EXPECT_LT(set.points.size(), sets[k - 1].set.points.size());
    // ...but every segment keeps its end points, so neighbouring chunks still join.
    for (std::size_t i = 0; i < set.segments.size(); ++i) {
      const auto& a = finest.segments[i];
      const auto& s = set.segments[i];
      EXPECT_EQ(set.points[s.firstPoint - 1], finest.points[a.firstPoint - 1]) << "segment " << i + 1;
      // The last point of a segment is record firstPoint + pointCount - 1, and one less as a
      // vector index. With first point 5 and count 3 the records are 5 to 7, and the last index is
      // 6.
      EXPECT_EQ(set.points[s.firstPoint + s.pointCount - 2], finest.points[a.firstPoint + a.pointCount - 2])
          << "segment " << i + 1;
    }
  }
  // The world map set stays light enough to draw quickly, the finest rich enough to zoom.
  EXPECT_LT(sets.back().set.points.size(), 30000u);
  EXPECT_GT(finest.points.size(), 100000u);
}

TEST(MapDatabaseFiles, BundledCoastlinesReachEveryContinent) {
  const auto& set = BundledSets().back().set;  // EARTH4, the world map
  ASSERT_TRUE(set.check.Ok());
  struct Box {
    const char* name;
    int west, east, south, north;  // degrees
  };
  // Boxes that only a coastline of that continent can fall into.
  const Box boxes[] = {
      {"Africa (Gulf of Guinea)", 0, 10, 0, 7},     {"South America (Rio)", -45, -40, -24, -22},
      {"Australia (Bight)", 128, 136, -34, -31},    {"Antarctica (Weddell)", -60, -30, -80, -70},
      {"North America (Florida)", -83, -79, 25, 30}, {"Asia (Bay of Bengal)", 80, 95, 15, 22},
  };
  for (const auto& box : boxes) {
    bool found = false;
    // Searches the coastline segments alone, so a point from a later segment can't satisfy a box.
    // found ends both loops at the first hit.
    for (int i = 0; i < kCoastlineSegmentCount && !found; ++i) {
      const auto& s = set.segments[i];
      for (int r = 0; r < s.pointCount && !found; ++r) {
        const auto& p = set.points[s.firstPoint - 1 + r];
        // Boxes are in degrees and points in arc-minutes, hence the factor 60: the Rio box runs
        // from -2700 to -2400 in longitude and from -1440 to -1320 in latitude.
        found = p.longitude >= box.west * 60 && p.longitude <= box.east * 60 && p.latitude >= box.south * 60 &&
                p.latitude <= box.north * 60;
      }
    }
    EXPECT_TRUE(found) << box.name;
  }
}

TEST(MapDatabaseFiles, SmallSetDecodes) {
  const auto s = MakeSmallSet();
  const auto set = DecodeMapDatabaseSet(s.index, s.points, s.globe);
  ASSERT_TRUE(set.check.Ok()) << MapFileStatusText(set.check.status);
  EXPECT_EQ(set.segments.size(), 851u);
  // Index 850 is record 851, the last one, so the whole file was read in order.
  EXPECT_EQ(set.points[850], (PointRecord{851, -851}));
  // Without the globe file the rectangular maps still have what they need.
  const auto flat = DecodeMapDatabaseSet(s.index, s.points);
  EXPECT_TRUE(flat.check.Ok());
  EXPECT_TRUE(flat.globePoints.empty());
}

TEST(MapDatabaseFiles, BadSetsAreReportedWithFileAndRecord) {
  const auto good = MakeSmallSet();
  struct Case {
    const char* what;
    SmallSet files;
    MapFileStatus status;
    const char* badFile;
    std::int64_t badRecord;
  };
  // Each case changes its own copy of the good set, so damage from one case doesn't reach the
  // next.
  auto with = [&good](auto change) {
    SmallSet s = good;
    change(s);
    return s;
  };
  // Swaps one 14-byte record for another of the same length, so the file keeps its size and the
  // later records stay in place.
  auto replaceIndex = [](SmallSet& s, int record, const std::string& bytes) {
    s.index.replace(static_cast<std::size_t>(record - 1) * kSegmentIndexRecordBytes, kSegmentIndexRecordBytes, bytes);
  };
  // Where two faults apply, the expected status fixes which one is reported. An index or point
  // file cut inside a record is truncated, though it also holds too few whole records. A point
  // file short by a full record is blamed on the index, whose segment 851 then points past the
  // end. Differing file lengths belong to no single record, so the number is 0. Bad points lie one
  // unit outside the range, and byte offset 4 * 20 is record 21.
  const Case cases[] = {
      {"empty index", with([](SmallSet& s) { s.index.clear(); }), MapFileStatus::kTooFewSegments, ".MCX", 1},
      {"index cut inside a record", with([](SmallSet& s) { s.index.resize(s.index.size() - 3); }),
       MapFileStatus::kTruncated, ".MCX", 851},
      {"index one record short", with([](SmallSet& s) { s.index.resize(s.index.size() - 14); }),
       MapFileStatus::kTooFewSegments, ".MCX", 851},
      {"segment without points", with([&](SmallSet& s) { replaceIndex(s, 7, IndexRecordBytes(7, 0, 0, 0, 0, 0)); }),
       MapFileStatus::kBadSegment, ".MCX", 7},
      {"negative point count",
       with([&](SmallSet& s) { replaceIndex(s, 8, IndexRecordBytes(8, -5, 0, 0, 0, 0)); }),
       MapFileStatus::kBadSegment, ".MCX", 8},
      {"first point record 0", with([&](SmallSet& s) { replaceIndex(s, 9, IndexRecordBytes(0, 1, 0, 0, 0, 0)); }),
       MapFileStatus::kBadSegment, ".MCX", 9},
      {"first point record negative",
       with([&](SmallSet& s) { replaceIndex(s, 10, IndexRecordBytes(-2000000000, 1, 0, 0, 0, 0)); }),
       MapFileStatus::kBadSegment, ".MCX", 10},
      {"points run past the 32-bit record numbers",
       with([&](SmallSet& s) { replaceIndex(s, 11, IndexRecordBytes(2147483647, 2, 0, 0, 0, 0)); }),
       MapFileStatus::kBadSegment, ".MCX", 11},
      {"points past the end of the point file",
       with([&](SmallSet& s) { replaceIndex(s, 12, IndexRecordBytes(851, 2, 0, 0, 0, 0)); }),
       MapFileStatus::kBadSegment, ".MCX", 12},
      {"point file cut inside a record", with([](SmallSet& s) { s.points.pop_back(); }), MapFileStatus::kTruncated,
       ".MCP", 851},
      {"point file one record short", with([](SmallSet& s) { s.points.resize(s.points.size() - 4); }),
       MapFileStatus::kBadSegment, ".MCX", 851},
      {"longitude out of range", with([](SmallSet& s) { s.points.replace(4 * 20, 4, PointBytes(10801, 0)); }),
       MapFileStatus::kBadPoint, ".MCP", 21},
      {"latitude out of range", with([](SmallSet& s) { s.points.replace(4 * 21, 4, PointBytes(0, -5401)); }),
       MapFileStatus::kBadPoint, ".MCP", 22},
      {"globe file cut inside a record", with([](SmallSet& s) { s.globe.resize(s.globe.size() - 1); }),
       MapFileStatus::kTruncated, ".XYZ", 851},
      {"globe file shorter than the point file", with([](SmallSet& s) { s.globe.resize(s.globe.size() - 6); }),
       MapFileStatus::kPointFilesDiffer, ".XYZ", 0},
      {"globe component out of range",
       with([](SmallSet& s) { s.globe.replace(6 * 2, 6, GlobeBytes({0, 0, 10001})); }), MapFileStatus::kBadPoint,
       ".XYZ", 3},
  };
  for (const auto& c : cases) {
    const auto set = DecodeMapDatabaseSet(c.files.index, c.files.points, c.files.globe);
    EXPECT_EQ(set.check.status, c.status) << c.what << ": " << MapFileStatusText(set.check.status);
    EXPECT_EQ(set.badFile, c.badFile) << c.what;
    EXPECT_EQ(set.check.badRecord, c.badRecord) << c.what;
  }
}

TEST(MapDatabaseFiles, GarbageAndHugeInputsFailCleanly) {
  // Every prefix of a real index, and random bytes of every length up to a few
  // records, decode without reading out of range and never pass as a whole set.
  const auto& real = BundledSets().back();
  // 199 bytes hold 14 whole index records and 3 bytes over, far from the 851 needed, so no prefix
  // may pass even though its records are good.
  for (std::size_t n = 0; n < 200; ++n) {
    const auto set = DecodeMapDatabaseSet(std::string_view(real.index).substr(0, n), real.points, real.globe);
    EXPECT_FALSE(set.check.Ok()) << n;
  }
  // A fixed seed repeats the same inputs on each run with the same C library, so a failing trial
  // can be found again.
  std::srand(12345);
  for (int trial = 0; trial < 300; ++trial) {
    std::string bytes(static_cast<std::size_t>(std::rand() % 100), '\0');
    for (auto& b : bytes) b = static_cast<char>(std::rand() & 0xFF);
    // At most 99 bytes, which is seven index records, so the set can't be complete whatever the
    // bytes are. The two decodes after it have no expected result, since random bytes may form
    // valid points; they must merely return.
    const auto set = DecodeMapDatabaseSet(bytes, bytes, bytes);
    EXPECT_FALSE(set.check.Ok());
    (void)DecodePointFile(bytes);
    (void)DecodeGlobePointFile(bytes);
  }
  // One byte over the limit. For the index, the zero bytes would also make segments without
  // points, so kTooLarge shows that the size is reported ahead of the contents.
  const std::string huge(kMaxMapFileBytes + 1, '\0');
  EXPECT_EQ(DecodePointFile(huge).check.status, MapFileStatus::kTooLarge);
  EXPECT_EQ(DecodeSegmentIndexFile(huge).check.status, MapFileStatus::kTooLarge);
  EXPECT_EQ(DecodeGlobePointFile(huge).check.status, MapFileStatus::kTooLarge);
}

TEST(MapDatabaseFiles, RecordReadsMatchTheWholeFileDecoding) {
  const auto& b = BundledSets()[2];  // EARTH3
  ASSERT_TRUE(b.set.check.Ok());
  StringFile index(b.index), points(b.points), globe(b.globe);
  for (int record : {1, 2, 300, 552, 553, 851}) {
    SCOPED_TRACE(record);
    const auto segment = ReadSegmentIndexRecord(index, record);
    ASSERT_TRUE(segment.has_value());
    EXPECT_EQ(*segment, b.set.segments[record - 1]);
    // Each read takes the segment just read from the index, as its first point and count say which
    // records to fetch.
    const auto p = ReadSegmentPoints(points, *segment);
    const auto g = ReadSegmentGlobePoints(globe, *segment);
    ASSERT_TRUE(p && g);
    ASSERT_EQ(p->size(), static_cast<std::size_t>(segment->pointCount));
    // The sizes must be settled first: std::equal below takes no end for its second range and
    // would run past it if too many points came back.
    ASSERT_EQ(g->size(), p->size());
    EXPECT_TRUE(std::equal(p->begin(), p->end(), b.set.points.begin() + (segment->firstPoint - 1)));
    EXPECT_TRUE(std::equal(g->begin(), g->end(), b.set.globePoints.begin() + (segment->firstPoint - 1)));
  }
}

TEST(MapDatabaseFiles, RecordReadsFailOnShortOrBadRecords) {
  const auto s = MakeSmallSet();
  StringFile index(s.index), points(s.points), globe(s.globe);
  // record numbers outside the file
  for (std::int64_t record : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{852}, std::int64_t{1} << 40}) {
    EXPECT_FALSE(ReadSegmentIndexRecord(index, record).has_value()) << record;
  }
  // a last record cut short
  StringFile cut(s.index.substr(0, s.index.size() - 1));
  // Cutting one byte leaves record 850 whole and record 851 with 13 of its 14 bytes, so the damage
  // affects no earlier record.
  EXPECT_TRUE(ReadSegmentIndexRecord(cut, 850).has_value());
  EXPECT_FALSE(ReadSegmentIndexRecord(cut, 851).has_value());
  // an index record that makes no sense
  StringFile zero(IndexRecordBytes(5, 0, 0, 0, 0, 0));
  // A count of 0 is refused here just as in the decoding of a whole index, so a caller never gets
  // a segment without points.
  EXPECT_FALSE(ReadSegmentIndexRecord(zero, 1).has_value());
  // points past the end, or partly past it
  EXPECT_FALSE(ReadSegmentPoints(points, SegmentIndexRecord{852, 1}).has_value());
  // Records 850 to 852 are asked for and 851 is the last. The read fails as a whole instead of
  // returning the two points that exist.
  EXPECT_FALSE(ReadSegmentPoints(points, SegmentIndexRecord{850, 3}).has_value());
  EXPECT_FALSE(ReadSegmentGlobePoints(globe, SegmentIndexRecord{850, 3}).has_value());
  // First point plus count goes beyond 32 bits here, so the end has to be worked out in a wider
  // type or checked before adding.
  EXPECT_FALSE(ReadSegmentPoints(points, SegmentIndexRecord{2147483647, 32767}).has_value());
  EXPECT_FALSE(ReadSegmentPoints(points, SegmentIndexRecord{1, -1}).has_value());
  // 849 + 3 - 1 is 851, exactly the last record. The segment's bounds are left out, and the read
  // doesn't hold the points against them.
  EXPECT_TRUE(ReadSegmentPoints(points, SegmentIndexRecord{849, 3}).has_value());
  // a point out of range inside the segment
  StringFile badPoint(PointBytes(0, 0) + PointBytes(-10801, 0));
  // -10801 is one arc-minute past the date line. One bad point fails the whole segment, but the
  // next read stops before it and succeeds, so points outside the segment aren't checked.
  EXPECT_FALSE(ReadSegmentPoints(badPoint, SegmentIndexRecord{1, 2}).has_value());
  EXPECT_TRUE(ReadSegmentPoints(badPoint, SegmentIndexRecord{1, 1}).has_value());
}

}  // namespace
}  // namespace kalviro::maps
