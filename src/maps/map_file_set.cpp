/*
 * Finds and reads the map database files for one rectangular map. The view's half-height picks the
 * set to start with, and the search moves on to coarser sets until the index and the point file of
 * one set have both been read. That set's name is left in the display state. If no set is
 * complete, a text screen says so, waits for a key and leaves by exception, so the search yields
 * either a full pair or no return at all.
 */
#include "maps/map_file_set.h"

#include <algorithm>
#include <memory>

#include "maps/map_database_files.h"
#include "maps/map_window.h"
#include "platform/errors.h"
#include "common/colour_roles.h"
#include "maps/map_context.h"

namespace kalviro::maps {

namespace {

struct SetThreshold {
  int maxMeasure;  // arc-minutes of half-height
  int setNumber;
};
// Keep the limits in ascending order, because the first one not exceeded wins. They are inclusive:
// 900 gives set 1, 901 gives set 2, and the 2700 of a quadrant map passes them all and gets set 4.
constexpr SetThreshold kThresholds[] = {{900, 1}, {1350, 2}, {1800, 3}};

constexpr int kWorldMeasure = 5400;
constexpr int kQuadrantMeasure = 2700;
constexpr int kMissingFilesTextRows = 25;
constexpr int kMissingFilesExitStatus = 1;

// The whole file; nullopt when it does not open or is far larger than any set.
std::optional<std::string> ReadMapFile(const MapContext& map, const std::string& name) {
  std::unique_ptr<platform::InputFile> file = map.platform.files.OpenForReading(name);
  if (!file || file->Size() > kMaxMapFileBytes) return std::nullopt;
  return file->ReadAt(0, static_cast<std::size_t>(file->Size()));
}

}  // namespace

int FileSetForMeasure(int measure) {
  for (const SetThreshold& t : kThresholds)
    if (measure <= t.maxMeasure) return t.setNumber;
  return kCoarsestSet;
}

int MapSizeMeasure(const MapContext& map) {
  const MapMode mode = map.settings.mapMode;
  if (IsQuadrant(mode)) return kQuadrantMeasure;
  if (IsCentredMap(mode)) return map.settings.zoomHalfHeight;
  return kWorldMeasure;
}

std::string FileSetName(int setNumber) { return "EARTH" + std::to_string(setNumber); }

RectangularMapFiles OpenRectangularMapFiles(const MapContext& map) {
  const std::string& directory = map.settings.mapDatabaseDirectory;
  // A half-height of 1000 starts at set 2 and may go on to 3 and 4, but not back to set 1. Both
  // files must come from the same set, since index records refer to points by their record number
  // in that set's point file.
  for (int set = FileSetForMeasure(MapSizeMeasure(map)); set <= kCoarsestSet; ++set) {
    const std::string name = FileSetName(set);
    std::optional<std::string> points = ReadMapFile(map, directory + name + ".MCP");
    if (!points) continue;
    std::optional<std::string> index = ReadMapFile(map, directory + name + ".MCX");
    if (!index) continue;
    map.display.mapFileSet = name;
    return {name, std::move(*index), std::move(*points)};
  }
  ShowMissingMapFiles(map);
}

void ShowMissingFilesScreen(const MapContext& map, const std::vector<std::pair<ColourRole, std::string>>& lines) {
  platform::Screen& screen = map.screen();
  screen.SetTextMode(kMissingFilesTextRows);
  ClearScreen(map);
  if (map.colours.colourState != kColourNever) map.colours.colourState = kColourOn;
  map.platform.speaker.Beep(map.platform.clock().Now().seconds);
  screen.Locate(1, 1);
  for (const auto& [role, text] : lines) {
    PrintRole(map, role, text);
    screen.NewLine();
  }
  PrintRole(map, ColourRole::kLightGrey, "Press any key to return to DOS ...");
  map.platform.WaitKey();
  throw platform::ExitRequest{kMissingFilesExitStatus};
}

void ShowMissingMapFiles(const MapContext& map) {
  // The empty last entry leaves a blank row before the key prompt, since a new line follows each
  // entry.
  ShowMissingFilesScreen(map, {{ColourRole::kLightRed, "ALL Rectangular Map Database Files are missing!"},
                                   {ColourRole::kLightRed, "Check MAP DATABASE FILES Path with F7 from Main Menu."},
                                   {ColourRole::kLightRed, "Minimum files required are EARTH4.MCX and EARTH4.MCP."},
                                   {ColourRole::kLightRed, "Program MERIDANE PLUS has been aborted."},
                                   {ColourRole::kLightGrey, ""}});
}

}  // namespace kalviro::maps
