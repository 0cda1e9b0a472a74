#pragma once
// Which map database set a rectangular view reads (the finer the view, the
// finer the set), the fallback to coarser sets when files are missing, and the
// screen that ends the program when not even the coarsest set is there.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/colour_role.h"
#include "platform/files.h"

namespace kalviro::maps {

struct MapContext;

inline constexpr int kFinestSet = 1;
inline constexpr int kCoarsestSet = 4;

// The set number 1..4 for a view's size measure (half-height in arc-minutes:
// 5400 world map, 2700 quadrant maps, zoomHalfHeight otherwise).
int FileSetForMeasure(int measure);
// The size measure of the current map mode.
int MapSizeMeasure(const MapContext& map);
// "EARTH1".."EARTH4".
std::string FileSetName(int setNumber);

// The two files of the rectangular maps, read whole for one drawing.
struct RectangularMapFiles {
  std::string setName;
  std::string indexBytes;  // .MCX
  std::string pointBytes;  // .MCP
};

// The first set, from the one the view asks for towards the coarsest, whose .MCX
// and .MCP both open; its name is stored in program.display.mapFileSet. When
// even EARTH4 is missing the missing-files screen ends the program.
RectangularMapFiles OpenRectangularMapFiles(const MapContext& map);

// A map database file open for reading, or why it is not: the refusal is
// empty when the file is simply not there, else what is wrong with what is
// there (a directory, a FIFO, a device, far too large, not readable).
struct OpenedMapFile {
  std::unique_ptr<platform::InputFile> file;
  std::string refusal;
};
OpenedMapFile OpenMapFile(const MapContext& map, const std::string& name);

// A file of a set that is there but cannot be used.
struct UnusableMapFile {
  std::string name;
  std::string refusal;
};

// "ALL Rectangular Map Database Files are missing!" in text mode, a beep, and
// after any key the program ends (throws platform::ExitRequest).
[[noreturn]] void ShowMissingMapFiles(const MapContext& map);
// The same end when the sets failed because a file there cannot be read:
// that file and the reason instead of "missing". kind: "Rectangular" or
// "Orthographic".
[[noreturn]] void ShowUnusableMapFile(const MapContext& map, const std::string& kind, const UnusableMapFile& unusable);
// Text screen, a beep, the lines in their colour roles, "Press any key to return
// to DOS ...", a key, and the program ends with status 1, the reason left in
// the error output.
[[noreturn]] void ShowMissingFilesScreen(const MapContext& map,
                                         const std::vector<std::pair<common::ColourRole, std::string>>& lines,
                                         const std::string& reason);

}  // namespace kalviro::maps
