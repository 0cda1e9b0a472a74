// The program in tmux at the sizes people use: 80 x 24 (most terminals'
// default), 100 x 40 and 132 x 50. Every line of the tracking display's panel,
// the element-file list and accept screen (50-row screens) and the main
// menu's last row are on the terminal, as tmux's capture of the pane shows.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/frontends/command_output.h"
#include "platform/frontends/tmux_session.h"
#include "platform/temp_directory.h"

namespace kalviro::platform {
namespace {

using kalviro::testing::Program;
using kalviro::testing::Seed;
using kalviro::testing::Tmux;
using kalviro::testing::ToMainMenu;
using kalviro::testing::TmuxInstalled;

struct Size {
  int columns, rows;
};
constexpr Size kSizes[] = {{80, 24}, {100, 40}, {132, 50}};

TEST(TerminalSizes, TrackingDisplayKeepsEveryPanelLine) {
  if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    kalviro::testing::TempDirectory work;
    Seed(work, "track_world/settings.ini");
    Tmux tmux(Program(work, ""), size.columns, size.rows);
    ASSERT_NO_FATAL_FAILURE(ToMainMenu(tmux));
    // Row 25 of the menu, its last.
    ASSERT_TRUE(tmux.WaitFor("WHILE MAP IS DISPLAYED")) << tmux.Capture();
    EXPECT_EQ(tmux.Capture().find("too small"), std::string::npos) << tmux.Capture();
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitFor("Latitude:")) << tmux.Capture();
    const std::string panel = tmux.Capture();
    for (const char* line : {"AOS/LOS", "NORAD 25544", "Orbit #:", "Latitude:", "Longitude:", "Local Time:"}) {
      EXPECT_NE(panel.find(line), std::string::npos) << line << " missing in\n" << panel;
    }
    EXPECT_EQ(panel.find("too small"), std::string::npos) << panel;
  }
}

// The lines of a capture from a column on, as characters, with the digits
// as '#' (the clocks move on between two captures), blank ones left out.
std::vector<std::u32string> PanelLines(const std::string& capture, std::size_t fromColumn) {
  std::vector<std::u32string> lines;
  std::u32string line;
  auto finish = [&] {
    std::u32string part = line.size() > fromColumn ? line.substr(fromColumn) : U"";
    while (!part.empty() && part.back() == U' ') part.pop_back();
    if (!part.empty()) lines.push_back(part);
    line.clear();
  };
  for (std::size_t i = 0; i < capture.size();) {
    const auto byte = static_cast<unsigned char>(capture[i]);
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? byte : byte & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < capture.size(); ++k) {
      c = c << 6 | (static_cast<unsigned char>(capture[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    if (c == U'\n') {
      finish();
      continue;
    }
    line += c >= U'0' && c <= U'9' ? U'#' : c;
  }
  finish();
  return lines;
}

// From the start to the globe beside its panel.
void ToGlobe(const Tmux& tmux) {
  ASSERT_NO_FATAL_FAILURE(ToMainMenu(tmux));
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Latitude:")) << tmux.Capture();
  tmux.Keys("O");
  ASSERT_TRUE(tmux.WaitFor("EARTH4")) << tmux.Capture();
}

// Where the globe's panel begins on the terminal: the column before the
// name of the satellite, its first line.
std::size_t PanelColumn(const std::string& capture) {
  for (const std::u32string& line : PanelLines(capture, 0)) {
    const std::size_t at = line.find(U"ISS (ZARYA)");
    if (at != std::u32string::npos && at > 0) return at - 1;
  }
  return 0;
}

// The globe's panel sits beside it: at 80 x 24 the globe shrinks, keeping its
// shape, the panel beside it, and every panel line stays whole, in the order
// it has at 80 x 30.
TEST(TerminalSizes, GlobePanelKeepsItsLines) {
  if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  std::vector<std::vector<std::u32string>> panels;
  for (const Size size : {Size{80, 30}, Size{80, 24}}) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    kalviro::testing::TempDirectory work;
    Seed(work, "track_world/settings.ini");
    Tmux tmux(Program(work, ""), size.columns, size.rows);
    ASSERT_NO_FATAL_FAILURE(ToGlobe(tmux));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const std::string capture = tmux.Capture();
    ASSERT_GT(PanelColumn(capture), 40u) << capture;
    panels.push_back(PanelLines(capture, PanelColumn(capture)));
    const std::vector<std::u32string>& panel = panels.back();
    std::string shown;
    for (const std::u32string& line : panel) shown += std::string(line.begin(), line.end()) + "\n";
    for (const std::u32string& line : panel) {
      for (const char32_t c : line) EXPECT_FALSE(c >= 0x2800 && c <= 0x28FF) << "braille in the panel:\n" << shown;
    }
    EXPECT_GE(panel.size(), 22u) << shown;
  }
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0], panels[1]) << "the panel at 80x24 is not the panel at 80x30";
}

// The globe's key help at 80 x 24: every line of it, down to the last; two
// short lines share a row where the rows run out.
TEST(TerminalSizes, GlobeHelpShowsToItsLastLine) {
  if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  kalviro::testing::TempDirectory work;
  Seed(work, "track_world/settings.ini");
  Tmux tmux(Program(work, ""), 80, 24);
  ASSERT_NO_FATAL_FAILURE(ToGlobe(tmux));
  tmux.Keys("F1");
  ASSERT_TRUE(tmux.WaitFor("F10= Sat Coords")) << tmux.Capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  const std::string capture = tmux.Capture();
  const std::vector<std::u32string> panel = PanelLines(capture, PanelColumn(capture));
  ASSERT_FALSE(panel.empty()) << capture;
  EXPECT_EQ(panel.back(), U" ENTER = Main Menu") << capture;
  for (const char* line : {"F1 = Resume Data", "M = Motion Map", "Change Zoom:", "Home,End,PgUp,PgDn"}) {
    EXPECT_NE(capture.find(line), std::string::npos) << line << " missing in\n" << capture;
  }
}

TEST(TerminalSizes, LongTextScreensShowInFull) {
  if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    kalviro::testing::TempDirectory work;
    Seed(work, "select_by_number/fresh.ini");
    Tmux tmux(Program(work, ""), size.columns, size.rows);
    ASSERT_NO_FATAL_FAILURE(ToMainMenu(tmux));
    tmux.Keys("F2");
    ASSERT_TRUE(tmux.WaitFor("Enter 2-Line Filename")) << tmux.Capture();
    EXPECT_EQ(tmux.Capture().find("too small"), std::string::npos) << tmux.Capture();
    tmux.Keys("Down Enter");
    ASSERT_TRUE(tmux.WaitFor("Enter Satellite Name")) << tmux.Capture();
    tmux.Keys("'#25544' Enter");
    ASSERT_TRUE(tmux.WaitFor("Press ENTER to ACCEPT")) << tmux.Capture();
    const std::string accept = tmux.Capture();
    EXPECT_NE(accept.find("REJECT and continue searching"), std::string::npos) << accept;
    EXPECT_EQ(accept.find("too small"), std::string::npos) << accept;
  }
}

}  // namespace
}  // namespace kalviro::platform
