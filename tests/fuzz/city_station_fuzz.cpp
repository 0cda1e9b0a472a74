// libFuzzer target: the city file's line reader and the station file's reader
// must take any bytes without crashing, hanging or reading out of bounds.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "locations/city_file.h"
#include "shell/station_table.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  // Every line as the search reads it.
  std::size_t from = 0;
  while (from <= content.size()) {
    std::size_t to = content.find('\n', from);
    if (to == std::string_view::npos) to = content.size();
    const std::string_view line = content.substr(from, std::min(to - from, kalviro::locations::kMaxCityLineLength));
    if (const auto city = kalviro::locations::ParseCityLine(line)) {
      Check(city->name.size() <= kalviro::locations::kMaxCityNameLength);
      kalviro::locations::CityNameMatches(city->name, "SAN");
      kalviro::locations::CityFileLine(*city);
    }
    from = to + 1;
  }
  kalviro::common::StationTable table;
  const bool read = kalviro::shell::ParseStationFile(content, table);
  Check(table.count >= 0 && table.count <= kalviro::common::kMaxStations);
  Check(!read || table.source == 1);
  return 0;
}
