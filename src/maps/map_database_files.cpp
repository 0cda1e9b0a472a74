/*
 * Decodes the map database's little-endian records: a segment index, points in arcminutes and the
 * same points as scaled unit vectors. Whole files in memory go through DecodeRecords, which
 * reports a status and record number, while the Read functions fetch one segment from an open file
 * and give nothing on failure. Both routes share the same decoders and validity checks. A segment
 * names a run of points by a first number, counted from 1, and a length, and that run applies to
 * both point files. DecodeMapDatabaseSet also checks the files against each other.
 */
#include "maps/map_database_files.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "platform/files.h"

namespace kalviro::maps {
namespace {

// Going through unsigned char stops bytes above 0x7F from spreading their sign into the other
// half: FE FF becomes 0xFFFE, which is -2. The caller must ensure that both bytes exist.
std::int16_t Int16At(std::string_view bytes, std::size_t offset) {
  const auto lo = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]));
  const auto hi = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset + 1]));
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

std::int32_t Int32At(std::string_view bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
  }
  return static_cast<std::int32_t>(value);
}

// The last point record of a usable segment.
std::int64_t LastPoint(const SegmentIndexRecord& segment) {
  // Widened before adding, since a damaged firstPoint near the 32-bit maximum would overflow. The
  // result is inclusive: first 11, count 5 gives 15.
  return static_cast<std::int64_t>(segment.firstPoint) + segment.pointCount - 1;
}

// Whole records of a fixed size, decoded and checked one by one, up to the first
// fault. The size check comes first, so a truncated file reports as such.
template <typename Record, typename Decode, typename Valid>
MapFileCheck DecodeRecords(std::string_view bytes, std::size_t recordBytes, Decode decode, Valid valid,
                           MapFileStatus invalidStatus, std::vector<Record>& out) {
  // Tested before reserve, so an oversized file cannot cause a large allocation.
  if (bytes.size() > kMaxMapFileBytes) return {MapFileStatus::kTooLarge, 0};
  const std::size_t count = bytes.size() / recordBytes;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Record record = decode(bytes.substr(i * recordBytes, recordBytes));
    // Records before the fault stay in out, and the reported number counts from 1.
    if (!valid(record)) return {invalidStatus, static_cast<std::int64_t>(i + 1)};
    out.push_back(record);
  }
  // Leftover bytes are reported after the whole records have passed, so a bad record wins over a
  // cut-off tail. With 14-byte records, 30 bytes hold two records and the fault is number 3.
  if (bytes.size() % recordBytes != 0) return {MapFileStatus::kTruncated, static_cast<std::int64_t>(count + 1)};
  return {};
}

// Reads the records of one segment from an open file of fixed-size records.
template <typename Record, typename Decode, typename Valid>
std::optional<std::vector<Record>> ReadSegmentRecords(platform::InputFile& file, const SegmentIndexRecord& segment,
                                                      std::size_t recordBytes, Decode decode, Valid valid) {
  // Must precede the arithmetic below: a firstPoint of 0 or a negative count would turn into a
  // huge unsigned offset or size.
  if (!IsUsableSegment(segment)) return std::nullopt;
  const auto count = static_cast<std::size_t>(segment.pointCount);
  // Point numbers start at 1, so with 4-byte records point 11 begins at byte 40.
  const std::uint64_t offset = static_cast<std::uint64_t>(segment.firstPoint - 1) * recordBytes;
  const std::string bytes = file.ReadAt(offset, count * recordBytes);
  // A short read means that the segment runs past the end of the file.
  if (bytes.size() != count * recordBytes) return std::nullopt;
  std::vector<Record> records;
  records.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Record record = decode(std::string_view(bytes).substr(i * recordBytes, recordBytes));
    // One bad record rejects the whole segment, whereas DecodeRecords keeps the good ones before
    // it.
    if (!valid(record)) return std::nullopt;
    records.push_back(record);
  }
  return records;
}

}  // namespace

const char* MapFileStatusText(MapFileStatus status) {
  switch (status) {
    case MapFileStatus::kOk:
      return "ok";
    case MapFileStatus::kTooLarge:
      return "file too large";
    case MapFileStatus::kTruncated:
      return "truncated file";
    case MapFileStatus::kTooFewSegments:
      return "too few segment records";
    case MapFileStatus::kBadSegment:
      return "segment record out of range";
    case MapFileStatus::kBadPoint:
      return "point record out of range";
    case MapFileStatus::kPointFilesDiffer:
      return "point files of different lengths";
  }
  // Reached for a value outside the enumerators. Without a default case, compilers can warn when a
  // new status has no text.
  return "unknown";
}

// Expects at least 14 bytes and does not check the length. The longitude and latitude bounds are
// passed on as read; IsUsableSegment does not look at them.
SegmentIndexRecord DecodeSegmentIndexRecord(std::string_view bytes14) {
  SegmentIndexRecord record;
  record.firstPoint = Int32At(bytes14, 0);
  record.pointCount = Int16At(bytes14, 4);
  record.longitudeBound = Int16At(bytes14, 6);
  record.otherLongitudeBound = Int16At(bytes14, 8);
  record.northernmostLatitude = Int16At(bytes14, 10);
  record.southernmostLatitude = Int16At(bytes14, 12);
  return record;
}

PointRecord DecodePointRecord(std::string_view bytes4) {
  return PointRecord{Int16At(bytes4, 0), Int16At(bytes4, 2)};
}

GlobePointRecord DecodeGlobePointRecord(std::string_view bytes6) {
  return GlobePointRecord{Int16At(bytes6, 0), Int16At(bytes6, 2), Int16At(bytes6, 4)};
}

// Judges the record by itself. Whether its points exist is settled later, by the range check in
// DecodeMapDatabaseSet or by a short read.
bool IsUsableSegment(const SegmentIndexRecord& segment) {
  return segment.pointCount >= 1 && segment.firstPoint >= 1 &&
         LastPoint(segment) <= std::numeric_limits<std::int32_t>::max();
}

bool IsValidPoint(const PointRecord& point) {
  // The values come from 16 bits and abs works in int, so -32768 becomes 32768 and is compared
  // correctly instead of overflowing.
  return std::abs(point.longitude) <= kLongitudeLimitArcmin && std::abs(point.latitude) <= kLatitudeLimitArcmin;
}

// Checks each component separately, not the vector's length, so (0, 0, 0) passes.
bool IsValidGlobePoint(const GlobePointRecord& point) {
  return std::abs(point.x) <= kGlobeScale && std::abs(point.y) <= kGlobeScale && std::abs(point.z) <= kGlobeScale;
}

// The axes match those of GlobePoint: x points to longitude 0, y to 90 east and z to the north
// pole. Longitude 5400 arcminutes at latitude 0 is 90 degrees and gives (0, kGlobeScale, 0).
GlobePointRecord GlobePointOf(const PointRecord& point) {
  constexpr double kRadiansPerArcmin = std::numbers::pi / (180.0 * 60.0);
  const double lon = point.longitude * kRadiansPerArcmin;
  const double lat = point.latitude * kRadiansPerArcmin;
  // std::round takes halves away from zero, as the generator does.
  const auto scaled = [](double v) { return static_cast<std::int16_t>(std::round(kGlobeScale * v)); };
  return GlobePointRecord{scaled(std::cos(lat) * std::cos(lon)), scaled(std::cos(lat) * std::sin(lon)),
                          scaled(std::sin(lat))};
}

SegmentIndexFile DecodeSegmentIndexFile(std::string_view bytes) {
  SegmentIndexFile file;
  file.check = DecodeRecords(bytes, kSegmentIndexRecordBytes, DecodeSegmentIndexRecord, IsUsableSegment,
                             MapFileStatus::kBadSegment, file.records);
  // Looks at the count after a clean decode, so an earlier fault keeps its own status. Extra
  // records are accepted; too few are reported as the first missing number.
  if (file.check.Ok() && file.records.size() < static_cast<std::size_t>(kSegmentCount)) {
    file.check = {MapFileStatus::kTooFewSegments, static_cast<std::int64_t>(file.records.size() + 1)};
  }
  return file;
}

PointFile DecodePointFile(std::string_view bytes) {
  PointFile file;
  file.check = DecodeRecords(bytes, kPointRecordBytes, DecodePointRecord, IsValidPoint, MapFileStatus::kBadPoint,
                             file.points);
  return file;
}

GlobePointFile DecodeGlobePointFile(std::string_view bytes) {
  GlobePointFile file;
  file.check = DecodeRecords(bytes, kGlobePointRecordBytes, DecodeGlobePointRecord, IsValidGlobePoint,
                             MapFileStatus::kBadPoint, file.points);
  return file;
}

// Stops at the first fault and names the file it blames. The tables decoded up to then remain in
// the set, so callers must test check before relying on them.
MapDatabaseSet DecodeMapDatabaseSet(std::string_view indexBytes, std::string_view pointBytes,
                                    std::string_view globeBytes) {
  MapDatabaseSet set;
  // Moves the set out through the reference, so each use must return at once and leave set alone
  // afterwards.
  auto fail = [&set](MapFileCheck check, const char* file) {
    set.check = check;
    set.badFile = file;
    return std::move(set);
  };
  SegmentIndexFile index = DecodeSegmentIndexFile(indexBytes);
  set.segments = std::move(index.records);
  if (!index.check.Ok()) return fail(index.check, ".MCX");
  PointFile points = DecodePointFile(pointBytes);
  set.points = std::move(points.points);
  if (!points.check.Ok()) return fail(points.check, ".MCP");
  const auto pointCount = static_cast<std::int64_t>(set.points.size());
  for (std::size_t i = 0; i < set.segments.size(); ++i) {
    // Needs the final point count, hence its place after the point file. With 1000 points, first
    // 990 and count 12 end at 1001 and fail; the index is blamed, not the points.
    if (LastPoint(set.segments[i]) > pointCount) {
      return fail({MapFileStatus::kBadSegment, static_cast<std::int64_t>(i + 1)}, ".MCX");
    }
  }
  // Empty globe data counts as absent rather than faulty: globePoints stays empty and the set can
  // still be ok.
  if (!globeBytes.empty()) {
    GlobePointFile globe = DecodeGlobePointFile(globeBytes);
    set.globePoints = std::move(globe.points);
    if (!globe.check.Ok()) return fail(globe.check, ".XYZ");
    // Segments index both tables with the same numbers, so the lengths must agree. Record number 0
    // says that no single record is at fault.
    if (set.globePoints.size() != set.points.size()) {
      return fail({MapFileStatus::kPointFilesDiffer, 0}, ".XYZ");
    }
  }
  return set;
}

std::optional<SegmentIndexRecord> ReadSegmentIndexRecord(platform::InputFile& indexFile, std::int64_t recordNumber) {
  // Rejects 0 and negatives before the subtraction below turns them into a huge unsigned offset. A
  // number past the end of the file shows up as a short read instead.
  if (recordNumber < 1 || recordNumber > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  const std::string bytes =
      indexFile.ReadAt(static_cast<std::uint64_t>(recordNumber - 1) * kSegmentIndexRecordBytes,
                       kSegmentIndexRecordBytes);
  if (bytes.size() != kSegmentIndexRecordBytes) return std::nullopt;
  const SegmentIndexRecord record = DecodeSegmentIndexRecord(bytes);
  if (!IsUsableSegment(record)) return std::nullopt;
  return record;
}

std::optional<std::vector<PointRecord>> ReadSegmentPoints(platform::InputFile& pointFile,
                                                          const SegmentIndexRecord& segment) {
  return ReadSegmentRecords<PointRecord>(pointFile, segment, kPointRecordBytes, DecodePointRecord, IsValidPoint);
}

// Takes the same segment record as ReadSegmentPoints; the record size alone moves the offset, so
// point 11 starts at byte 60 here instead of 40.
std::optional<std::vector<GlobePointRecord>> ReadSegmentGlobePoints(platform::InputFile& globeFile,
                                                                    const SegmentIndexRecord& segment) {
  return ReadSegmentRecords<GlobePointRecord>(globeFile, segment, kGlobePointRecordBytes, DecodeGlobePointRecord,
                                              IsValidGlobePoint);
}

}  // namespace kalviro::maps
