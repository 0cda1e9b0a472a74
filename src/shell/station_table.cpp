#include "shell/station_table.h"

#include <algorithm>
#include <cmath>

#include "common/record_reader.h"

namespace kalviro::shell {

namespace {
// Only the first stations are read: a file's opening this long holds them all
// many times over. A larger file is read no further, so a station cut off at
// this point counts as damaged and the ones before it are kept.
constexpr std::size_t kStationFileOpeningBytes = 64u << 10;
}  // namespace

void SetBuiltInStations(common::StationTable& table) {
  static const common::TrackingStation kBuiltIn[] = {
      {"Maui, Hawaii", -156.7f, 20.9f, 0, "HAW"},
      {"Vandenberg, CA", -120.5667f, 34.7333f, 112, "VAN"},
      {"Goldstone, CA", -116.8833f, 35.35f, 926, "GDS"},
      {"White Sands, NM", -106.0f, 33.0f, 0, "NGT"},
      {"Colorado Springs, CO", -105.0f, 38.0f, 0, "CTS"},
      {"Merritt Island, FL", -81.0f, 28.0f, 0, "MIL"},
      {"Santiago, Chile", -71.0f, -34.0f, 0, "AGO"},
      {"Bermuda", -64.0f, 32.0f, 0, "BDA"},
      {"Dakar, Senegal", -17.0f, 14.0f, 0, "DKR"},
      {"Ascension Island", -14.0f, -8.0f, 0, "ACN"},
      {"Madrid, Spain", -5.0f, 41.0f, 0, "MAD"},
      {"Indian Ocean Stn", 56.0f, -5.0f, 0, "IOS"},
      {"Diego Garcia", 72.4f, -7.32f, 0, "DGS"},
      {"Yarragadee, Australia", 115.0f, -29.0f, 0, "YAR"},
      {"Guam", 143.3333f, 14.0f, 0, "GWM"},
      {"Canberra, Australia", 149.0f, -36.0f, 0, "CAN"},
  };
  table = common::StationTable{};
  for (const auto& s : kBuiltIn) table.stations[static_cast<std::size_t>(table.count++)] = s;
  table.source = 2;
}

bool ParseStationFile(std::string_view text, common::StationTable& table) {
  table = common::StationTable{};
  table.source = 1;
  common::RecordReader reader(text);
  while (table.count < common::kMaxStations && !reader.AtEnd()) {
    common::TrackingStation station;
    double longitude = 0.0;
    double latitude = 0.0;
    double elevation = 0.0;
    const bool ok = reader.ReadText(station.name) && reader.ReadExactNumber(longitude) &&
                    reader.ReadExactNumber(latitude) && reader.ReadExactNumber(elevation) &&
                    reader.ReadText(station.code);
    // A coordinate off the earth is as malformed as a number that is no number:
    // the maps would turn it into pixels far outside any screen.
    const bool onEarth = std::fabs(latitude) <= 90.0 && std::fabs(longitude) <= 360.0;
    if (!ok || !onEarth) return table.count > 0;
    station.longitude = static_cast<float>(longitude);
    station.latitude = static_cast<float>(latitude);
    station.elevation = static_cast<int>(std::clamp(elevation, -32768.0, 32767.0));
    table.stations[static_cast<std::size_t>(table.count++)] = station;
  }
  return true;
}

void LoadStations(core::Program& program) {
  if (program.settings.stationFileName.empty()) program.settings.stationFileName = "KALVIRO.TRK";
  const auto file = program.platform.files.OpenForReading(program.settings.stationFileName);
  if (file == nullptr || !ParseStationFile(file->ReadAt(0, kStationFileOpeningBytes), program.stations))
    SetBuiltInStations(program.stations);
}

}  // namespace kalviro::shell
