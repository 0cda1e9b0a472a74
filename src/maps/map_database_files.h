#pragma once
// The map database files of a set EARTH1..EARTH4: the segment index (.MCX),
// the points of the rectangular maps (.MCP) and the points of the globe (.XYZ).
// All numbers are little-endian; records are counted from 1.
//
// Two ways in, both safe on any bytes: whole files decoded from a byte string
// (with a check that every segment's points exist), and record reads from an open
// file as the drawing does them, one segment at a time. A record that cannot be
// read or makes no sense comes back as a failure, never as an out-of-range read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalviro::platform {
class InputFile;
}

namespace kalviro::maps {

// Fixed by the program, not read from the index file: records 1..552 are
// coastlines, 553..851 lakes and rivers, in every set.
inline constexpr int kCoastlineSegmentCount = 552;
inline constexpr int kLakeAndRiverSegmentCount = 299;
inline constexpr int kSegmentCount = kCoastlineSegmentCount + kLakeAndRiverSegmentCount;

inline constexpr std::size_t kSegmentIndexRecordBytes = 14;
inline constexpr std::size_t kPointRecordBytes = 4;
inline constexpr std::size_t kGlobePointRecordBytes = 6;

// Map units: whole arc-minutes, longitude east positive, latitude north positive.
inline constexpr int kLongitudeLimitArcmin = 10800;
inline constexpr int kLatitudeLimitArcmin = 5400;
// Globe points are unit vectors scaled by this.
inline constexpr int kGlobeScale = 10000;

// Larger files are refused (by the decoders, and by the set choice as if they
// were missing): the biggest bundled file is under 2 MB and the index can
// address at most 851 segments of 32767 points, so this leaves room for
// finer sets of others and keeps a damaged or sparse file from being read whole.
inline constexpr std::size_t kMaxMapFileBytes = 32u << 20;

// One record of the .MCX file.
struct SegmentIndexRecord {
  std::int32_t firstPoint = 1;  // record number of the first point in .MCP / .XYZ
  std::int16_t pointCount = 0;
  std::int16_t longitudeBound = 0;       // arc-minutes; the order of the two
  std::int16_t otherLongitudeBound = 0;  // longitude bounds carries no meaning
  std::int16_t northernmostLatitude = 0;  // arc-minutes
  std::int16_t southernmostLatitude = 0;
  bool operator==(const SegmentIndexRecord&) const = default;
};

// One record of the .MCP file.
struct PointRecord {
  std::int16_t longitude = 0;  // arc-minutes, -10800..10800
  std::int16_t latitude = 0;   // arc-minutes, -5400..5400
  bool operator==(const PointRecord&) const = default;
};

// One record of the .XYZ file: 10000 x (cos lat cos lon, cos lat sin lon, sin lat).
struct GlobePointRecord {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t z = 0;
  bool operator==(const GlobePointRecord&) const = default;
};

enum class MapFileStatus {
  kOk,
  kTooLarge,         // more than kMaxMapFileBytes
  kTruncated,        // the size is not a whole number of records
  kTooFewSegments,   // an index with fewer than kSegmentCount records
  kBadSegment,       // a segment with no points or points outside the point file
  kBadPoint,         // a point outside its value range
  kPointFilesDiffer, // .MCP and .XYZ hold different numbers of records
};

// A short English text for a status ("ok", "truncated file", ...).
const char* MapFileStatusText(MapFileStatus status);

// The outcome of decoding: the status and, when it is not kOk, the number of the
// first record at fault (0 when the fault is the file as a whole).
struct MapFileCheck {
  MapFileStatus status = MapFileStatus::kOk;
  std::int64_t badRecord = 0;
  bool Ok() const { return status == MapFileStatus::kOk; }
};

// Record decoders for exactly one record's bytes (little-endian).
SegmentIndexRecord DecodeSegmentIndexRecord(std::string_view bytes14);
PointRecord DecodePointRecord(std::string_view bytes4);
GlobePointRecord DecodeGlobePointRecord(std::string_view bytes6);

// Value checks: a usable segment (at least one point, first record 1 or above,
// the last record within the 32-bit record numbers), points within their ranges.
bool IsUsableSegment(const SegmentIndexRecord& segment);
bool IsValidPoint(const PointRecord& point);
bool IsValidGlobePoint(const GlobePointRecord& point);

// The globe record of a point of the rectangular file, as the bundled sets
// compute it (each component rounded to the nearest integer, halves away from zero).
GlobePointRecord GlobePointOf(const PointRecord& point);

// Whole files. The decoders keep every whole record they could decode, up to
// the first fault, and report that fault.
struct SegmentIndexFile {
  MapFileCheck check;
  std::vector<SegmentIndexRecord> records;  // records[0] is record 1
};
struct PointFile {
  MapFileCheck check;
  std::vector<PointRecord> points;
};
struct GlobePointFile {
  MapFileCheck check;
  std::vector<GlobePointRecord> points;
};
SegmentIndexFile DecodeSegmentIndexFile(std::string_view bytes);
PointFile DecodePointFile(std::string_view bytes);
GlobePointFile DecodeGlobePointFile(std::string_view bytes);

// A whole set: the index decoded and checked against the point files. Passing
// an empty globe file text skips the .XYZ file (the rectangular maps need only
// .MCX and .MCP).
struct MapDatabaseSet {
  MapFileCheck check;
  // Which file the check's fault is in: ".MCX", ".MCP" or ".XYZ"; empty when ok.
  std::string badFile;
  std::vector<SegmentIndexRecord> segments;
  std::vector<PointRecord> points;
  std::vector<GlobePointRecord> globePoints;
};
MapDatabaseSet DecodeMapDatabaseSet(std::string_view indexBytes, std::string_view pointBytes,
                                    std::string_view globeBytes = {});

// Record access on open files, the way the drawing reads them. recordNumber
// counts from 1. Any read that comes back short, any record number outside the
// file and any value out of range give nullopt.
std::optional<SegmentIndexRecord> ReadSegmentIndexRecord(platform::InputFile& indexFile,
                                                         std::int64_t recordNumber);
std::optional<std::vector<PointRecord>> ReadSegmentPoints(platform::InputFile& pointFile,
                                                          const SegmentIndexRecord& segment);
std::optional<std::vector<GlobePointRecord>> ReadSegmentGlobePoints(platform::InputFile& globeFile,
                                                                    const SegmentIndexRecord& segment);

}  // namespace kalviro::maps
