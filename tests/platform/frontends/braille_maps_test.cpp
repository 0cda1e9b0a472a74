// The maps as a terminal without pixel graphics shows them, read from tmux
// and set against the headless shot of the same view: the cells where the
// picture has coastline show the coastline's dots in its colour, and the
// panel's lines are text from their first character to their last.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/frontends/command_output.h"
#include "platform/frontends/tmux_session.h"
#include "platform/render.h"
#include "platform/temp_directory.h"
#include "support/pane_capture.h"

namespace kalviro::platform {
namespace {

using kalviro::testing::IsBraille;
using kalviro::testing::PaneRows;

constexpr int kScreenColumns = 80, kScreenRows = 30;  // VGA, 8 x 16 cells
constexpr int kCellWidth_px = 8, kCellHeight_px = 16;
constexpr std::uint32_t kCoastRgb = 0x00AAAA;  // cyan
constexpr int kCoastColour = 3;

struct View {
  const char* name;
  const char* key;  // from the world map; "" for the world map itself
};
constexpr View kViews[] = {{"world", ""}, {"zoom", "Z"}, {"globe", "O"}};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::u32string> TextRows(const std::string& text) {
  std::vector<std::u32string> rows;
  for (const auto& row : kalviro::testing::ParsePane(text)) {
    std::u32string line;
    for (const auto& cell : row) line += cell.glyph;
    rows.push_back(line);
  }
  rows.resize(kScreenRows);
  return rows;
}

// The headless shot and text of each view, at the clock the terminal starts at.
struct Shot {
  RenderedImage picture;
  std::vector<std::u32string> text;
};

std::vector<Shot> HeadlessShots(const kalviro::testing::TempDirectory& work) {
  std::string script = "until \"Display = VGA Color\" 5\nkey ENTER\nuntil \"Select desired function\"\nkey ENTER\n"
                       "until \"Orbit #:\"\n";
  for (const View& view : kViews) {
    if (*view.key) script += std::string("key ") + view.key + "\n";
    script += "wait 3\nshot " + work / (std::string(view.name) + ".png") + "\ntext " +
              work / (std::string(view.name) + ".txt") + "\n";
  }
  std::ofstream(work / "views.script") << script;
  kalviro::testing::CommandOutput(std::string("'") + KALVIRO_BINARY + "' --headless --clock '2018-01-21 12:00:00' --dir '" +
                                  work.path().string() + "' --script '" + work / "views.script" + "'");
  std::vector<Shot> shots;
  for (const View& view : kViews) {
    shots.push_back({DecodePng(ReadFile(work / (std::string(view.name) + ".png"))),
                     TextRows(ReadFile(work / (std::string(view.name) + ".txt")))});
  }
  return shots;
}

std::uint32_t PixelOf(const RenderedImage& picture, int x, int y) {
  return picture.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width_px) + static_cast<std::size_t>(x)];
}

// The cells of the screen where graphics show outside text, as the terminal
// frontend finds them: up to the last such row and column.
struct Area {
  int rows = 0, columns = 0;
};

Area GraphicsAreaOf(const Shot& shot) {
  Area area;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const std::u32string& line = shot.text[static_cast<std::size_t>(row - 1)];
      if (static_cast<std::size_t>(column) <= line.size() && line[static_cast<std::size_t>(column - 1)] != U' ') continue;
      bool painted = false;
      for (int y = (row - 1) * kCellHeight_px; y < row * kCellHeight_px && !painted; ++y) {
        for (int x = (column - 1) * kCellWidth_px; x < column * kCellWidth_px && !painted; ++x) {
          painted = PixelOf(shot.picture, x, y) != 0;
        }
      }
      if (!painted) continue;
      area.rows = std::max(area.rows, row);
      area.columns = std::max(area.columns, column);
    }
  }
  return area;
}

struct Coverage {
  int coastCells = 0;
  int shown = 0;
  double Share() const { return coastCells == 0 ? 0.0 : static_cast<double>(shown) / coastCells; }
};

// Of the terminal cells over which the shot has coastline pixels, how many
// show braille dots in the coastline's colour.
Coverage CoastCoverage(const Shot& shot, const PaneRows& pane, int columns, int rows) {
  const Area area = GraphicsAreaOf(shot);
  const int shownRows = rows - (kScreenRows - area.rows);
  int shownColumns = columns - (kScreenColumns - area.columns);
  // With text beside it (the globe's panel) the area keeps its shape.
  bool textBeside = false;
  for (int row = 1; row <= area.rows; ++row) {
    const std::u32string& line = shot.text[static_cast<std::size_t>(row - 1)];
    if (line.size() > static_cast<std::size_t>(area.columns) && line.find_first_not_of(U' ', static_cast<std::size_t>(area.columns)) != std::u32string::npos)
      textBeside = true;
  }
  if (textBeside) shownColumns = std::min(shownColumns, (shownRows * area.columns + area.rows / 2) / area.rows);
  const int width_px = area.columns * kCellWidth_px, height_px = area.rows * kCellHeight_px;
  Coverage coverage;
  for (int r = 0; r < shownRows; ++r) {
    for (int c = 0; c < shownColumns; ++c) {
      bool coast = false;
      for (int y = r * height_px / shownRows; y < (r + 1) * height_px / shownRows && !coast; ++y) {
        for (int x = c * width_px / shownColumns; x < (c + 1) * width_px / shownColumns && !coast; ++x) {
          coast = PixelOf(shot.picture, x, y) == kCoastRgb;
        }
      }
      if (!coast) continue;
      ++coverage.coastCells;
      if (static_cast<std::size_t>(r) >= pane.size() || static_cast<std::size_t>(c) >= pane[static_cast<std::size_t>(r)].size()) continue;
      const auto& cell = pane[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (IsBraille(cell.glyph) && cell.glyph != 0x2800 && cell.foreground == kCoastColour) ++coverage.shown;
    }
  }
  return coverage;
}

std::u32string Digitless(std::u32string text) {
  for (char32_t& c : text) {
    if (c >= U'0' && c <= U'9') c = U'#';
  }
  return text;
}

// Each text line of the shot (the panel, the texts over the map) is found on
// the terminal and is text from its first character to its last. A word of
// the line locates it (the clocks have moved on: digits count as one; a
// character that graphics covered since is not there).
void ExpectPanelLinesWhole(const Shot& shot, const PaneRows& pane) {
  std::vector<std::u32string> rows;
  for (const auto& row : pane) {
    std::u32string shown;
    for (const auto& cell : row) shown += cell.glyph;
    rows.push_back(shown);
  }
  for (const std::u32string& line : shot.text) {
    const std::size_t first = line.find_first_not_of(U' ');
    if (first == std::u32string::npos) continue;
    const std::size_t last = line.find_last_not_of(U' ');
    bool found = false;
    for (std::size_t start = first; start <= last && !found;) {
      const std::size_t end = std::min(line.find(U' ', start), last + 1);
      const std::u32string word = Digitless(line.substr(start, end - start));
      for (const std::u32string& shown : rows) {
        const std::size_t at = word.size() >= 3 ? Digitless(shown).find(word) : std::u32string::npos;
        if (at == std::u32string::npos || at < start - first) continue;
        found = true;
        const std::u32string span = shown.substr(at - (start - first), last - first + 1);
        EXPECT_TRUE(std::none_of(span.begin(), span.end(), IsBraille))
            << "dots in the line \"" << std::string(line.begin(), line.end()) << "\"";
        break;
      }
      start = line.find_first_not_of(U' ', end);
      if (start == std::u32string::npos) break;
    }
    EXPECT_TRUE(found) << "line missing: " << std::string(line.begin(), line.end());
  }
}

TEST(BrailleMaps, CoastlinesShowWhereThePictureHasThemAndPanelLinesStayWhole) {
  if (!kalviro::testing::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  kalviro::testing::TempDirectory work;
  kalviro::testing::Seed(work, "track_world/settings.ini");
  const std::vector<Shot> shots = HeadlessShots(work);
  struct Size {
    int columns, rows;
    double least;  // share of the coastline cells
  };
  for (const Size size : {Size{80, 24, 0.60}, Size{132, 50, 0.80}}) {
    kalviro::testing::TempDirectory terminalWork;
    kalviro::testing::Seed(terminalWork, "track_world/settings.ini");
    kalviro::testing::Tmux tmux(kalviro::testing::Program(terminalWork, ""), size.columns, size.rows);
    ASSERT_NO_FATAL_FAILURE(kalviro::testing::ToMainMenu(tmux));
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitFor("Latitude:")) << tmux.Capture();
    for (std::size_t v = 0; v < std::size(kViews); ++v) {
      SCOPED_TRACE(std::string(kViews[v].name) + " at " + std::to_string(size.columns) + "x" + std::to_string(size.rows));
      if (*kViews[v].key) tmux.Keys(kViews[v].key);
      std::this_thread::sleep_for(std::chrono::milliseconds(2500));
      const PaneRows pane = kalviro::testing::ParsePane(tmux.CaptureWithColours());
      const Coverage coverage = CoastCoverage(shots[v], pane, size.columns, size.rows);
      RecordProperty(std::string(kViews[v].name) + "_" + std::to_string(size.columns), std::to_string(coverage.Share()));
      std::printf("%s at %dx%d: %d of %d coastline cells (%.0f %%)\n", kViews[v].name, size.columns, size.rows,
                  coverage.shown, coverage.coastCells, 100.0 * coverage.Share());
      EXPECT_GT(coverage.coastCells, 100);
      EXPECT_GE(coverage.Share(), size.least) << tmux.Capture();
      ExpectPanelLinesWhole(shots[v], pane);
    }
  }
}

}  // namespace
}  // namespace kalviro::platform
