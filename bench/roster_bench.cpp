// Speed of the roster and the marks: the per-second tick with 32 real-time
// roster satellites (their propagation, the icons erased and drawn again) and
// a full redraw with every mark on (map, stations, locations with their
// rings, the 880 features, the roster's circles, labels and icons), on the
// bundled data over every view: the world map centred on the Atlantic and on
// the Pacific, a quadrant, zoom, location and tracking maps, and the globe at
// three radii. The label carries a checksum of the drawn page, so a faster
// drawing can be shown to leave every pixel as it was.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "display/display_setup.h"
#include "display/globe_screen.h"
#include "display/map_features.h"
#include "display/roster_marks.h"
#include "display/site_marks.h"
#include "elements/two_line_parser.h"
#include "maps/globe_map.h"
#include "maps/map_window.h"
#include "maps/rectangular_map.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "roster/roster_lines.h"
#include "roster/roster_tracking.h"
#include "live_program.h"
#include "core/program.h"
#include "core/program_clock.h"
#include "shell/station_table.h"

namespace kalviro::display {
namespace {

std::vector<common::ElementSetText> BundledSets() {
  std::ifstream in(std::string(KALVIRO_SOURCE_DIR) + "/data/TLE.TXT", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::vector<common::ElementSetText> sets;
  for (std::size_t i = 0; i + 2 < lines.size(); i += 3)
    if (lines[i + 1].rfind("1 ", 0) == 0 && lines[i + 1].find("25544") == std::string::npos)
      sets.push_back({roster::FixedText(lines[i], 15), roster::FixedText(lines[i + 1], 69),
                      roster::FixedText(lines[i + 2], 69)});
  return sets;
}

struct View {
  const char* name;
  int mapMode;
  bool pacificCentred;
  int globeRadius;
};
constexpr View kViews[] = {
    {"world Atlantic", 0, false, 0}, {"world Pacific", 0, true, 0}, {"quadrant 5", 5, false, 0},
    {"zoom", 100, false, 0},         {"location", 200, false, 0},   {"tracking", 300, false, 0},
    {"globe r100", 600, false, 100}, {"globe r500", 600, false, 500}, {"globe r4000", 600, false, 4000},
};

struct MarkedProgram : bench::LiveProgram {
  explicit MarkedProgram(int mapMode) : bench::LiveProgram(mapMode, std::string(KALVIRO_SOURCE_DIR) + "/data") {
    core::Program& p = program;
    const auto& home = p.settings.homeLocation;
    UseCentreSite(p.display, home.name, home.latitude, home.longitude, home.elevation);
    p.display.centreX = static_cast<int>(home.longitude * 60);
    p.display.centreY = static_cast<int>(home.latitude * 60);
    // Every mark on: stations, circles, features, all roster satellites.
    common::DisplayFeatures& f = p.settings.features;
    f.trackingStations = common::Switch::kOn;
    f.localCircles = common::Switch::kOn;
    f.mapFeatures = common::Switch::kOn;
    f.rosterSatellites = 3;
    shell::LoadStations(p);
    p.settings.secondLocation = {"Dallas", -96.8, 32.8, 150.0, 32.6, 6372.0};
    // 32 slots, each with its own element set, in real time (relays too).
    const std::vector<common::ElementSetText> sets = BundledSets();
    for (int s = 1; s <= roster::kRosterSlots; ++s) {
      const common::ElementSetText& t = sets[static_cast<std::size_t>(s - 1) % sets.size()];
      roster::SlotAt(p.roster, s) = {std::stol(t.line1.substr(2, 5)),
                                     roster::FixedText(t.name, 5), 0.0, 0.0, 10100 + 1 + s % 15 + (s % 2) * 20};
      p.elementTexts[static_cast<std::size_t>(s + 1)] = t;
    }
  }
  double JulianDate() const { return program.satellite.elementSet.epochJulianDate + program.display.displayTime / 86400.0; }
  int Propagate(bool horizonAngles) {
    core::Program& p = program;
    return roster::PropagateRoster(p.rosterTracking, p.roster, p.elementTexts, 25544, 0, JulianDate(), horizonAngles);
  }
  // The view's map kind, centre and screen, as a full set-up leaves them.
  void UseView(const View& view) {
    core::Program& p = program;
    p.settings.mapMode = common::MapModeFromCode(view.mapMode);
    p.display.pacificCentred = view.pacificCentred;
    if (view.mapMode == 300) {
      const auto& st = p.stations.stations[static_cast<std::size_t>(std::max(0, NearestStation(p.stations, p.satellite.orbitState)))];
      UseCentreSite(p.display, st.name, st.latitude, st.longitude, st.elevation);
    }
    SetMapCentre(p.display, p.display.centreSiteLatitude, p.display.centreSiteLongitude);
    p.display.globeCentreLatitude = p.display.centreSiteLatitude;
    p.display.globeCentreLongitude = p.display.centreSiteLongitude;
    if (view.globeRadius > 0) {
      p.settings.globeRadius = view.globeRadius;
      if (!SetUpGlobeScreen(p)) std::abort();
    }
  }
  void DrawEverything() {
    core::Program& p = program;
    if (common::IsGlobe(p.settings.mapMode)) {
      LoadMapFeatures(p);
      ClearGlobeArea(p);
      maps::DrawGlobe(p);
      DrawStations(p, p.stations);
      DrawLocations(p);
      RosterMarks(p, kRosterFullDrawing);
      return;
    }
    maps::DrawRectangularMap(p);
    maps::SelectMapWindow(p);
    DrawStations(p, p.stations);
    DrawLocations(p);
    maps::LeaveMapWindow(p);
    LoadMapFeatures(p);
    DrawMapFeatures(p);
    RosterMarks(p, kRosterFullDrawing);
  }
};

void RosterTick(benchmark::State& state) {
  MarkedProgram m(static_cast<int>(state.range(0)));
  m.Propagate(true);
  m.DrawEverything();
  int propagated = 0;
  for (auto _ : state) {
    m.program.display.displayTime += 1.0;
    propagated = m.Propagate(false);
    RosterMarks(m.program, kRosterErase);
    RosterMarks(m.program, kRosterDrawAgain);
  }
  state.SetLabel(std::to_string(propagated) + " satellites");
}

// FNV-1a over the page: equal checksums, equal pictures.
std::uint64_t PageChecksum(core::Program& program) {
  std::uint64_t h = 14695981039346656037ull;
  for (const std::uint8_t c : program.screen().Pixels(0)) h = (h ^ c) * 1099511628211ull;
  return h;
}

void FullRedrawEveryMark(benchmark::State& state) {
  const View& view = kViews[state.range(0)];
  MarkedProgram m(0);
  m.UseView(view);
  m.Propagate(true);
  for (auto _ : state) m.DrawEverything();
  char checksum[24];
  std::snprintf(checksum, sizeof checksum, "%016llx", static_cast<unsigned long long>(PageChecksum(m.program)));
  state.SetLabel(std::string(view.name) + ", " + std::to_string(m.program.maps.features.size()) + " features, page " +
                 checksum);
}

BENCHMARK(RosterTick)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullRedrawEveryMark)->DenseRange(0, std::size(kViews) - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalviro::display

BENCHMARK_MAIN();
