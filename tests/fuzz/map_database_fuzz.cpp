// libFuzzer target: the map database readers (.MCX index, .MCP points, .XYZ
// globe points) take any bytes, whole or record by record, without reading
// out of bounds, and pass on only segments and points that are in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "maps/map_database_files.h"
#include "support/string_input_file.h"

namespace {

using namespace kalviro::maps;

void CheckSet(const MapDatabaseSet& set) {
  if (!set.check.Ok()) {
    if (set.badFile != ".MCX" && set.badFile != ".MCP" && set.badFile != ".XYZ") std::abort();
    return;
  }
  if (!set.badFile.empty() || set.segments.size() < static_cast<std::size_t>(kSegmentCount)) std::abort();
  for (const SegmentIndexRecord& segment : set.segments) {
    if (!IsUsableSegment(segment)) std::abort();
    const std::int64_t last = std::int64_t{segment.firstPoint} + segment.pointCount - 1;
    if (last > static_cast<std::int64_t>(set.points.size())) std::abort();
  }
  for (const PointRecord& point : set.points) {
    if (!IsValidPoint(point)) std::abort();
  }
  if (!set.globePoints.empty() && set.globePoints.size() != set.points.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  // Two 16-bit lengths cut the rest into the three files.
  const std::size_t indexLength = data[0] | (data[1] << 8);
  const std::size_t pointLength = data[2] | (data[3] << 8);
  std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
  const std::string_view index = rest.substr(0, indexLength);
  rest.remove_prefix(index.size());
  const std::string_view points = rest.substr(0, pointLength);
  rest.remove_prefix(points.size());
  const std::string_view globe = rest;

  CheckSet(DecodeMapDatabaseSet(index, points, globe));
  CheckSet(DecodeMapDatabaseSet(index, points));
  const SegmentIndexFile indexFile = DecodeSegmentIndexFile(index);
  if (indexFile.records.size() > index.size() / kSegmentIndexRecordBytes) std::abort();

  // Record reads the way the drawing does them, for the first segments.
  kalviro::testing::StringInputFile indexInput{std::string(index)};
  kalviro::testing::StringInputFile pointInput{std::string(points)};
  kalviro::testing::StringInputFile globeInput{std::string(globe)};
  for (std::int64_t record : {std::int64_t{0}, std::int64_t{1}, std::int64_t{2}, std::int64_t{kSegmentCount},
                              std::int64_t{-1}, std::int64_t{1} << 40}) {
    const auto segment = ReadSegmentIndexRecord(indexInput, record);
    if (!segment) continue;
    if (!IsUsableSegment(*segment)) std::abort();
    if (const auto read = ReadSegmentPoints(pointInput, *segment)) {
      if (read->size() != static_cast<std::size_t>(segment->pointCount)) std::abort();
      for (const PointRecord& p : *read) {
        if (!IsValidPoint(p)) std::abort();
      }
    }
    if (const auto read = ReadSegmentGlobePoints(globeInput, *segment)) {
      if (read->size() != static_cast<std::size_t>(segment->pointCount)) std::abort();
      for (const GlobePointRecord& p : *read) {
        if (!IsValidGlobePoint(p)) std::abort();
      }
    }
  }
  return 0;
}
