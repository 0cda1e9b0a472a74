/*
 * Finds the map files a globe drawing reads and ends the program when no set can be used. The
 * radius gives the first set to try, and OpenGlobeMapFiles steps from there to the coarsest until
 * one set yields both its point file and its index. It hands back the index as bytes in memory and
 * the point file still open, owned by the caller.
 */
#include "maps/globe_file_set.h"

#include <algorithm>

#include "maps/globe_projection.h"
#include "maps/map_database_files.h"
#include "maps/map_file_set.h"
#include "platform/errors.h"
#include "common/colour_roles.h"
#include "maps/map_context.h"

namespace kalviro::maps {

namespace {

constexpr int kMissingFilesTextRows = 25;
constexpr int kMissingFilesExitStatus = 1;

}  // namespace

int GlobeFileSetForRadius(int globeRadius) {
  const int r = GlobeRadiusInUse(globeRadius);
  if (r >= 2000) return 1;
  if (r >= 500) return 2;
  // Set 3 is what remains after the other tests, 150 to 499: a radius in use of 149 gives 4, 150
  // gives 3 and 500 gives 2.
  if (r < 150) return 4;
  return 3;
}

GlobeMapFiles OpenGlobeMapFiles(const MapContext& map) {
  const std::string& directory = map.settings.mapDatabaseDirectory;
  std::string failed;
  UnusableMapFile unusable;
  // The first file of a set that does not open; its refusal, if it is there.
  const auto open = [&](const std::string& path) {
    OpenedMapFile opened = OpenMapFile(map, path);
    if (!opened.file) {
      failed = path;
      // The first refusal is kept while failed is overwritten on each failure, so after the loop
      // they can name files of different sets.
      if (unusable.name.empty() && !opened.refusal.empty()) unusable = {path, opened.refusal};
    }
    return std::move(opened.file);
  };
  for (int set = GlobeFileSetForRadius(map.settings.globeRadius); set <= kCoarsestSet; ++set) {
    const std::string name = FileSetName(set);
    std::unique_ptr<platform::InputFile> globe = open(directory + name + ".XYZ");
    if (!globe) continue;
    std::unique_ptr<platform::InputFile> index = open(directory + name + ".MCX");
    // Leaving the iteration closes the .XYZ just opened, so files of two sets are never paired.
    if (!index) continue;
    // The index of the 851 segments is 12 kB; a huge one is read only as far
    // as any record can be used.
    const std::uint64_t indexSize =
        std::min<std::uint64_t>(index->Size(), std::uint64_t{kSegmentCount} * kSegmentIndexRecordBytes);
    // Stored only once both files are open, so it names the set in use, which may be coarser than
    // the radius asked for.
    map.display.mapFileSet = name;
    return {name, index->ReadAt(0, static_cast<std::size_t>(indexSize)), std::move(globe)};
  }
  if (!unusable.name.empty()) ShowUnusableMapFile(map, "Orthographic", unusable);
  ShowMissingGlobeFiles(map, failed);
}

void ShowMissingGlobeFiles(const MapContext& map, const std::string& failedFile) {
  ShowMissingFilesScreen(map, {{common::ColourRole::kLightRed, "Some or all Orthographic Map Database Files are missing!"},
                                   {common::ColourRole::kLightRed, "Minimum files required are EARTH4.MCX and EARTH4.XYZ."},
                                   {common::ColourRole::kYellow, "The file NOT FOUND was " + failedFile},
                                   {common::ColourRole::kYellow, "Check MAP DATABASE FILES Path with F7 from Main Menu."},
                                   {common::ColourRole::kYellow, ""},
                                   {common::ColourRole::kYellow, "Program MERIDANE PLUS has been aborted."},
                                   {common::ColourRole::kLightGrey, ""}},
                         "orthographic map database file not found: " + failedFile);
}

}  // namespace kalviro::maps
