#pragma once
// The ground tracking stations: from the station file, or a built-in table.

#include <string_view>

#include "core/program.h"

namespace kalviro::shell {

// Fills program.stations from settings.stationFileName (relative to the
// current directory); never shows a message.
void LoadStations(core::Program& program);
// The table from a file's text; false when its first station cannot be read.
bool ParseStationFile(std::string_view text, common::StationTable& table);
void SetBuiltInStations(common::StationTable& table);

}  // namespace kalviro::shell
