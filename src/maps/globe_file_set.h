#pragma once
// Which map database set the globe reads (the larger the globe, the finer the
// set), the fallback to coarser sets when files are missing, and the screen
// that ends the program when not even the coarsest set is there.

#include <memory>
#include <string>

#include "platform/files.h"

namespace kalviro::maps {

struct MapContext;

// The set number 1..4 for a globe radius: 2000 and above EARTH1, 500 and above
// EARTH2, below 150 EARTH4, else EARTH3.
int GlobeFileSetForRadius(int globeRadius);

// The files one globe drawing reads: the segment index whole (it is small) and
// the globe point file open for record reads.
struct GlobeMapFiles {
  std::string setName;
  std::string indexBytes;                         // .MCX
  std::unique_ptr<platform::InputFile> globeFile;  // .XYZ
};

// The first set, from the one the radius asks for towards the coarsest, whose
// .XYZ and .MCX both open; its name is stored in program.display.mapFileSet
// for the panel. When EARTH4 fails the missing-files screen ends the program.
GlobeMapFiles OpenGlobeMapFiles(const MapContext& map);

// "Some or all Orthographic Map Database Files are missing!" naming the file
// that failed, a beep, and after any key the program ends (throws
// platform::ExitRequest).
[[noreturn]] void ShowMissingGlobeFiles(const MapContext& map, const std::string& failedFile);

}  // namespace kalviro::maps
