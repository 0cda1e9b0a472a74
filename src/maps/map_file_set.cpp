#include "maps/map_file_set.h"

#include <algorithm>
#include <memory>

#include "maps/map_database_files.h"
#include "maps/map_window.h"
#include "platform/errors.h"
#include "common/colour_roles.h"
#include "shell/console.h"
#include "shell/program.h"

namespace kalviro::maps {

namespace {

struct SetThreshold {
  int maxMeasure;  // arc-minutes of half-height
  int setNumber;
};
constexpr SetThreshold kThresholds[] = {{900, 1}, {1350, 2}, {1800, 3}};

constexpr int kWorldMeasure = 5400;
constexpr int kQuadrantMeasure = 2700;
constexpr int kMissingFilesTextRows = 25;
constexpr int kMissingFilesExitStatus = 1;

// The whole file, or at most kMaxMapFileBytes of it (a record beyond that is a
// failed read like any other); nullopt when it does not open.
std::optional<std::string> ReadMapFile(const shell::Program& program, const std::string& name) {
  std::unique_ptr<platform::InputFile> file = program.platform.files.OpenForReading(name);
  if (!file) return std::nullopt;
  const std::uint64_t size = std::min<std::uint64_t>(file->Size(), kMaxMapFileBytes);
  return file->ReadAt(0, static_cast<std::size_t>(size));
}

}  // namespace

int FileSetForMeasure(int measure) {
  for (const SetThreshold& t : kThresholds)
    if (measure <= t.maxMeasure) return t.setNumber;
  return kCoarsestSet;
}

int MapSizeMeasure(const shell::Program& program) {
  const MapMode mode = program.settings.mapMode;
  if (IsQuadrant(mode)) return kQuadrantMeasure;
  if (IsCentredMap(mode)) return program.settings.zoomHalfHeight;
  return kWorldMeasure;
}

std::string FileSetName(int setNumber) { return "EARTH" + std::to_string(setNumber); }

RectangularMapFiles OpenRectangularMapFiles(shell::Program& program) {
  const std::string& directory = program.settings.mapDatabaseDirectory;
  for (int set = FileSetForMeasure(MapSizeMeasure(program)); set <= kCoarsestSet; ++set) {
    const std::string name = FileSetName(set);
    std::optional<std::string> points = ReadMapFile(program, directory + name + ".MCP");
    if (!points) continue;
    std::optional<std::string> index = ReadMapFile(program, directory + name + ".MCX");
    if (!index) continue;
    program.display.mapFileSet = name;
    return {name, std::move(*index), std::move(*points)};
  }
  ShowMissingMapFiles(program);
}

void ShowMissingFilesScreen(shell::Program& program, const std::vector<std::pair<ColourRole, std::string>>& lines) {
  platform::Screen& screen = program.screen();
  screen.SetTextMode(kMissingFilesTextRows);
  shell::ClearScreen(program);
  if (program.colours.colourState != kColourNever) program.colours.colourState = kColourOn;
  program.platform.speaker.Beep(program.platform.clock().Now().seconds);
  screen.Locate(1, 1);
  for (const auto& [role, text] : lines) {
    shell::PrintRole(program, role, text);
    screen.NewLine();
  }
  shell::PrintRole(program, ColourRole::kLightGrey, "Press any key to return to DOS ...");
  program.platform.WaitKey();
  throw platform::ExitRequest{kMissingFilesExitStatus};
}

void ShowMissingMapFiles(shell::Program& program) {
  ShowMissingFilesScreen(program, {{ColourRole::kLightRed, "ALL Rectangular Map Database Files are missing!"},
                                   {ColourRole::kLightRed, "Check MAP DATABASE FILES Path with F7 from Main Menu."},
                                   {ColourRole::kLightRed, "Minimum files required are EARTH4.MCX and EARTH4.MCP."},
                                   {ColourRole::kLightRed, "Program MERIDANE PLUS has been aborted."},
                                   {ColourRole::kLightGrey, ""}});
}

}  // namespace kalviro::maps
