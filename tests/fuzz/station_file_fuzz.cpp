// libFuzzer target: the station file reader takes any bytes without crashing
// or undefined behaviour, and what it keeps are stations the maps can draw.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/station_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kalviro::shell;
  using namespace kalviro::common;
  StationTable table;
  const bool read = ParseStationFile(std::string_view(reinterpret_cast<const char*>(data), size), table);
  if (!read) return 0;
  if (table.count < 0 || table.count > kMaxStations || table.source != 1) std::abort();
  for (int i = 0; i < table.count; ++i) {
    const TrackingStation& s = table.stations[static_cast<std::size_t>(i)];
    if (!std::isfinite(s.longitude) || !std::isfinite(s.latitude)) std::abort();
    if (s.elevation < -32768 || s.elevation > 32767) std::abort();
  }
  return 0;
}
