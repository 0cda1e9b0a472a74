/*
 * Picks the map database set for a rectangular view, reads its two files whole, and ends the
 * program when no set will do. The view's size measure gives the first set to try, and
 * OpenRectangularMapFiles walks from there towards the coarsest until one set yields both files.
 * The first refusal met on the way is carried along in an UnusableMapFile and decides between the
 * two closing screens. Both screens go through ShowMissingFilesScreen, which leaves by throwing
 * platform::ExitRequest.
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
// Must stay in ascending order, because FileSetForMeasure takes the first row that fits. The
// limits are inclusive: 900 gives set 1, 901 gives set 2, and anything above 1800 falls through to
// the coarsest set.
constexpr SetThreshold kThresholds[] = {{900, 1}, {1350, 2}, {1800, 3}};

constexpr int kWorldMeasure = 5400;
// Both fixed measures lie above the last threshold, so world and quadrant maps start at set 4 and
// have no coarser set to fall back on.
constexpr int kQuadrantMeasure = 2700;
constexpr int kMissingFilesTextRows = 25;
constexpr int kMissingFilesExitStatus = 1;

// The whole file; nullopt when it cannot be used, the first file that is
// there but unusable noted.
std::optional<std::string> ReadMapFile(const MapContext& map, const std::string& name, UnusableMapFile& unusable) {
  OpenedMapFile opened = OpenMapFile(map, name);
  if (!opened.file) {
    // Only the first refusal is kept, and a file that is simply absent has an empty one and is not
    // noted.
    if (unusable.name.empty() && !opened.refusal.empty()) unusable = {name, opened.refusal};
    return std::nullopt;
  }
  return opened.file->ReadAt(0, static_cast<std::size_t>(opened.file->Size()));
}

// Where the sets were looked for, for the error output.
std::string MapDirectoryShown(const MapContext& map) {
  // With no directory set the file names are relative, so the current directory is shown instead
  // of an empty path.
  const std::string& directory = map.settings.mapDatabaseDirectory;
  return directory.empty() ? map.platform.files.CurrentDirectory() : directory;
}

}  // namespace

OpenedMapFile OpenMapFile(const MapContext& map, const std::string& name) {
  OpenedMapFile opened;
  opened.file = map.platform.files.OpenForReading(name);
  // The size is checked before anything is read. Dropping the handle makes the file count as
  // unusable, so callers need to test only the file pointer.
  if (opened.file && opened.file->Size() > kMaxMapFileBytes) {
    opened.file.reset();
    opened.refusal = "it is far larger than any map database file";
  } else if (!opened.file) {
    opened.refusal = map.platform.files.ReadRefusal(name);
  }
  return opened;
}

int FileSetForMeasure(int measure) {
  for (const SetThreshold& t : kThresholds)
    if (measure <= t.maxMeasure) return t.setNumber;
  return kCoarsestSet;
}

int MapSizeMeasure(const MapContext& map) {
  const common::MapMode mode = map.settings.mapMode;
  if (common::IsQuadrant(mode)) return kQuadrantMeasure;
  if (common::IsCentredMap(mode)) return map.settings.zoomHalfHeight;
  return kWorldMeasure;
}

std::string FileSetName(int setNumber) { return "EARTH" + std::to_string(setNumber); }

RectangularMapFiles OpenRectangularMapFiles(const MapContext& map) {
  const std::string& directory = map.settings.mapDatabaseDirectory;
  UnusableMapFile unusable;
  // A half-height of 1000 starts at EARTH2 and may go on to EARTH3 and EARTH4; finer sets than the
  // one asked for are not tried.
  for (int set = FileSetForMeasure(MapSizeMeasure(map)); set <= kCoarsestSet; ++set) {
    const std::string name = FileSetName(set);
    // The directory is joined to the name as it stands, so a non-empty one must already end with
    // its separator.
    std::optional<std::string> points = ReadMapFile(map, directory + name + ".MCP", unusable);
    if (!points) continue;
    std::optional<std::string> index = ReadMapFile(map, directory + name + ".MCX", unusable);
    // Points already read are dropped here, since index records number the points of their own set
    // and cannot be paired with another set's file.
    if (!index) continue;
    map.display.mapFileSet = name;
    return {name, std::move(*index), std::move(*points)};
  }
  // A refusal matters only once every candidate set has failed; if a coarser set loads, it is
  // passed over silently. Neither screen returns, so no return statement follows.
  if (!unusable.name.empty()) ShowUnusableMapFile(map, "Rectangular", unusable);
  ShowMissingMapFiles(map);
}

void ShowMissingFilesScreen(const MapContext& map, const std::vector<std::pair<common::ColourRole, std::string>>& lines,
                            const std::string& reason) {
  platform::Screen& screen = map.screen();
  screen.SetTextMode(kMissingFilesTextRows);
  ClearScreen(map);
  // Colour is switched on for the coloured lines below, except where the state says it is never to
  // be used.
  if (map.colours.colourState != common::kColourNever) map.colours.colourState = common::kColourOn;
  map.platform.speaker.Beep(map.platform.clock().Now().seconds);
  screen.Locate(1, 1);
  for (const auto& [role, text] : lines) {
    PrintRole(map, role, text);
    screen.NewLine();
  }
  PrintRole(map, common::ColourRole::kLightGrey, "Press any key to return to DOS ...");
  // Waiting comes before the throw so that the message can be read before the program ends.
  map.platform.WaitKey();
  throw platform::ExitRequest{kMissingFilesExitStatus, reason};
}

void ShowMissingMapFiles(const MapContext& map) {
  ShowMissingFilesScreen(map, {{common::ColourRole::kLightRed, "ALL Rectangular Map Database Files are missing!"},
                                   {common::ColourRole::kLightRed, "Check MAP DATABASE FILES Path with F7 from Main Menu."},
                                   {common::ColourRole::kLightRed, "Minimum files required are EARTH4.MCX and EARTH4.MCP."},
                                   {common::ColourRole::kLightRed, "Program MERIDANE PLUS has been aborted."},
                                   {common::ColourRole::kLightGrey, ""}},
                         "no rectangular map database files (at least EARTH4.MCX and EARTH4.MCP) in " +
                             MapDirectoryShown(map));
}

void ShowUnusableMapFile(const MapContext& map, const std::string& kind, const UnusableMapFile& unusable) {
  // Picks the article from the first letter, giving "An Orthographic" but "A Rectangular"; kind
  // must not be empty.
  const std::string article = kind.front() == 'O' ? "An " : "A ";
  ShowMissingFilesScreen(map, {{common::ColourRole::kLightRed, article + kind + " Map Database File cannot be read!"},
                               {common::ColourRole::kYellow, "The file " + unusable.name},
                               {common::ColourRole::kYellow, "cannot be read: " + unusable.refusal + "."},
                               {common::ColourRole::kYellow, "Check MAP DATABASE FILES Path with F7 from Main Menu."},
                               {common::ColourRole::kYellow, ""},
                               {common::ColourRole::kYellow, "Program MERIDANE PLUS has been aborted."},
                               {common::ColourRole::kLightGrey, ""}},
                         "map database file " + unusable.name + " cannot be read: " + unusable.refusal);
}

}  // namespace kalviro::maps
