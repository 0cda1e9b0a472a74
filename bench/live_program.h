#pragma once
// The live display's state as the benchmarks start it: the bundled ISS set at
// noon of 21 January 2018, the home location as observer, propagated once to
// the display time, on a VGA screen with the bundled maps, zone UTC-7.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "display/display_setup.h"
#include "elements/two_line_parser.h"
#include "common/map_mode.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "core/program.h"
#include "core/program_clock.h"

namespace kalviro::bench {

struct LiveProgram {
  // `directory`: the program's working directory (station and features files).
  LiveProgram(int mapMode, const std::string& directory)
      : platform(std::make_unique<platform::VirtualClock>(platform::LocalInstant{{2018, 1, 21}, 43200.0}), directory),
        program(platform) {
    core::Program& p = program;
    p.screen().SetGraphicsMode(platform::GraphicsMode::Vga640x480);
    p.settings.mapDatabaseDirectory = std::string(KALVIRO_SOURCE_DIR) + "/data/";
    p.settings.mapMode = common::MapModeFromCode(mapMode);
    p.settings.utcOffsetHours = -7;
    core::ApplyTimeZone(p.clock, p.settings);
    elements::ParseLine1("1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992", p.satellite.elementSet);
    elements::ParseLine2("2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614", p.satellite.elementSet);
    p.mission.missionName = "ISS (ZARYA)";
    core::ReadClock(p.clock, p.platform.clock());
    const auto& home = p.settings.homeLocation;
    p.satellite.observer = orbit::ObserverGeometryFor(home.latitude, home.longitude, home.elevation);
    p.display.displayTime = (p.clock.utcJulianDate - p.satellite.elementSet.epochJulianDate) * 86400.0;
    benchmark::DoNotOptimize(display::PropagateForDisplay(p.satellite, p.settings, p.display.displayTime));
  }
  platform::Platform platform;
  core::Program program;
};

}  // namespace kalviro::bench
