#pragma once
// Small synthetic map database sets written into a test directory, and a
// program set up on a graphics screen for drawing maps.

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "display/adapter.h"
#include "maps/map_database_files.h"
#include "maps/map_window.h"
#include "platform/screen.h"
#include "support/test_program.h"

namespace kalviro::maps::testing {

struct SyntheticPoint {
  int x = 0;  // arc-minutes of longitude
  int y = 0;  // arc-minutes of latitude
};

// A set whose segment records are all empty except those given (record number
// 1..851 -> its points). Bounds are computed from the points.
class SyntheticMapSet {
 public:
  SyntheticMapSet& Segment(int record, std::vector<SyntheticPoint> points) {
    segments_[record] = std::move(points);
    return *this;
  }

  std::string IndexBytes() const {
    std::string index;
    std::int32_t next = 1;
    for (int record = 1; record <= kSegmentCount; ++record) {
      auto it = segments_.find(record);
      std::int16_t count = 0, north = 0, south = 0;
      std::int32_t first = 1;
      if (it != segments_.end() && !it->second.empty()) {
        first = next;
        count = static_cast<std::int16_t>(it->second.size());
        north = south = static_cast<std::int16_t>(it->second.front().y);
        for (const auto& p : it->second) {
          north = std::max<std::int16_t>(north, static_cast<std::int16_t>(p.y));
          south = std::min<std::int16_t>(south, static_cast<std::int16_t>(p.y));
        }
        next += count;
      }
      Put32(index, first);
      Put16(index, count);
      Put16(index, 0);
      Put16(index, 0);
      Put16(index, north);
      Put16(index, south);
    }
    return index;
  }

  std::string PointBytes() const {
    std::string points;
    for (const auto& [record, list] : segments_)
      for (const auto& p : list) {
        Put16(points, static_cast<std::int16_t>(p.x));
        Put16(points, static_cast<std::int16_t>(p.y));
      }
    // A record-less point file would make every set look damaged; one spare point.
    if (points.empty()) Put32(points, 0);
    return points;
  }

  // Writes NAME.MCX and NAME.MCP into a directory.
  void WriteTo(const std::string& directory, const std::string& name) const {
    WriteBytes(directory + "/" + name + ".MCX", IndexBytes());
    WriteBytes(directory + "/" + name + ".MCP", PointBytes());
  }

  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }

 private:
  static void Put16(std::string& out, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
  }
  static void Put32(std::string& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
  }
  std::map<int, std::vector<SyntheticPoint>> segments_;
};

// A program on the graphics screen of an adapter class with the rectangular map
// geometry, no grid and no automatic maps, reading its map files from the test
// directory.
struct MapProgram : kalviro::testing::TestProgram {
  explicit MapProgram(common::Adapter adapterClass = common::Adapter::kVga) {
    common::ScreenGeometry& g = program.geometry;
    g.adapterClass = adapterClass;
    g.textRows = adapterClass == common::Adapter::kVga ? 30 : 25;
    display::ApplyMapGeometry(g, adapterClass);
    using platform::GraphicsMode;
    const GraphicsMode mode = adapterClass == common::Adapter::kCga        ? GraphicsMode::Cga640x200
                              : adapterClass == common::Adapter::kEga      ? GraphicsMode::Ega640x350
                              : adapterClass == common::Adapter::kHercules ? GraphicsMode::Hercules720x348
                                                                   : GraphicsMode::Vga640x480;
    program.screen().SetGraphicsMode(mode);
    program.settings.mapMode = common::MapModeFromCode(0);
    program.settings.autoMaps = common::Switch::kOff;
    program.settings.features.gridLines = 0;
    program.settings.mapDatabaseDirectory = directory.path().string() + "/";
  }
  platform::Screen& screen() { return program.screen(); }
  // Where the map drawing puts a point given in map units: through the screen's
  // window over the viewport (1, 1)-(638, H), which is not quite MapToPixel's
  // scale (that one spans 638 columns and H rows from 1).
  platform::PixelPoint MapUnits(double x, double y) {
    maps::SelectMapWindow(program);
    const platform::PixelPoint p = program.screen().WorldToPixel(x, y);
    maps::LeaveMapWindow(program);
    return p;
  }
  int Pixel(int x, int y) { return program.screen().GetPixel(x, y); }
  // Pixels of a colour in a rectangle (inclusive).
  int CountColour(int colour, int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 479) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (program.screen().GetPixel(x, y) == colour) ++n;
    return n;
  }
};

// Map files that are there but cannot be used, and the reason the program
// gives for each.
struct UnusableFileCase {
  const char* what;
  void (*make)(const std::filesystem::path& path);
  const char* refusal;
};

inline const std::vector<UnusableFileCase>& UnusableFileCases() {
  static const std::vector<UnusableFileCase> cases = {
      {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       "it is a directory, not a file"},
      {"a FIFO", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0644); }, "it is a FIFO, not a file"},
      {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "it is a device, not a file"},
      // Sparse: it takes no disk, but read whole it would take 300 MB of memory.
      {"a file of 300 MB", [](const std::filesystem::path& p) {
         std::ofstream(p, std::ios::binary).put('\0');
         std::filesystem::resize_file(p, 300u << 20);
       },
       "it is far larger than any map database file"},
  };
  return cases;
}

}  // namespace kalviro::maps::testing
