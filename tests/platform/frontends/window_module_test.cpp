// The window frontend as a module: programs without a window never load SDL,
// and a window on a display without a graphics card draws with SDL's software
// renderer instead of emulated OpenGL and opens no sound device before a tune
// (checked on a real X server, Xvfb).
#include "platform/frontends/window_loader.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/frontends/command_output.h"
#include "platform/frontends/virtual_display.h"
#include "platform/render.h"
#include "platform/temp_directory.h"
#include "support/sanitizers.h"

namespace kalviro::platform {
namespace {

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool ModuleBuilt() { return std::filesystem::exists(WindowModulePath()); }

// The program in a window on the display, started in work with the given
// arguments; its standard error goes to work/stderr. SDL's disk sound driver
// writes work/sound.raw as soon as a sound device opens.
pid_t StartWindow(const testing::VirtualDisplay& display, const testing::TempDirectory& work,
                  const std::vector<std::string>& arguments) {
  const pid_t program = fork();
  if (program == 0) {
    setenv("DISPLAY", display.Name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("SDL_RENDER_DRIVER");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (work / "sound.raw").c_str(), 1);
    const int err = open((work / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) dup2(err, 2);
    std::vector<std::string> words = {KALVIRO_BINARY, "--window", "--dir", work.path().string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(KALVIRO_BINARY, argv.data());
    _exit(127);
  }
  return program;
}

TEST(WindowModule, ProgramWithoutAWindowLoadsNoSdl) {
  // The dynamic loader lists what it would load at start and stops.
  const std::string loaded = kalviro::testing::CommandOutput(std::string("LD_TRACE_LOADED_OBJECTS=1 '") + KALVIRO_BINARY + "'");
  EXPECT_NE(loaded.find("libc.so"), std::string::npos) << loaded;
  EXPECT_EQ(loaded.find("libSDL2"), std::string::npos) << loaded;
  EXPECT_EQ(loaded.find("libX11"), std::string::npos) << loaded;
}

TEST(WindowModule, LoadsWhenAWindowIsAsked) {
  if (!ModuleBuilt()) GTEST_SKIP() << "built without the window frontend";
  // No display to open: the module loads (every symbol it needs is in the
  // program) and SDL itself reports the missing display.
  const std::string said = kalviro::testing::CommandOutput(std::string("DISPLAY=:none WAYLAND_DISPLAY= SDL_VIDEODRIVER=x11 '") +
                                  KALVIRO_BINARY + "' --window 2>&1");
  EXPECT_NE(said.find("no window"), std::string::npos) << said;
  EXPECT_EQ(said.find("cannot load"), std::string::npos) << said;
  EXPECT_EQ(said.find("not found"), std::string::npos) << said;
}


TEST(WindowFrontend, WithoutAGraphicsCardDrawsInSoftwareAndStaysSmall) {
  if (!ModuleBuilt()) GTEST_SKIP() << "built without the window frontend";
  if (!testing::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
  if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "this machine has a graphics card";
  testing::VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  testing::TempDirectory work;
  std::string maps, status, said;
  bool running = false;
  // A busy machine's X server may turn the first connection away; the
  // program then says so and ends, and is started again.
  for (int attempt = 0; attempt < 3 && !running; ++attempt) {
    const pid_t program = StartWindow(display, work, {});
    ASSERT_GT(program, 0);
    const std::string proc = "/proc/" + std::to_string(program);
    // The title screen is up well within this, even on a busy machine.
    maps.clear();
    for (int i = 0; i < 300 && maps.find("kalviro-window.so") == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (waitpid(program, nullptr, WNOHANG) == program) break;
      maps = FileText(proc + "/maps");
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    maps = FileText(proc + "/maps");
    status = FileText(proc + "/status");
    running = waitpid(program, nullptr, WNOHANG) == 0;
    if (running) {
      kill(program, SIGTERM);
      waitpid(program, nullptr, 0);
    }
    said = FileText(work / "stderr");
  }
  // Seen only while many other tests run at once: SDL cannot reach the
  // X server although it takes connections. Nothing of the frontend is
  // tested then.
  if (!running && said.find("x11 not available") != std::string::npos) {
    GTEST_SKIP() << "the program could not reach the test's X server: " << said;
  }
  ASSERT_TRUE(running) << "the program ended early: " << said;

  ASSERT_NE(maps.find("kalviro-window.so"), std::string::npos) << "the window did not open";
  EXPECT_NE(maps.find("libSDL2"), std::string::npos);
  for (const char* emulated : {"libGLX", "libGL.so", "libEGL", "swrast", "gallium", "libLLVM"}) {
    EXPECT_EQ(maps.find(emulated), std::string::npos) << emulated << " is loaded";
  }
  long rss_kB = 0, threads = 0;
  std::istringstream lines(status);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("VmRSS:", 0) == 0) rss_kB = std::stol(line.substr(6));
    if (line.rfind("Threads:", 0) == 0) threads = std::stol(line.substr(8));
  }
  EXPECT_GT(rss_kB, 0);
  if (!testing::kBuiltWithAddressSanitizer) {
    EXPECT_LE(rss_kB, 30 * 1024);
  }
  EXPECT_LE(threads, 4);
  // The sound device opens at the first tune, not at start-up, where the
  // first picture would wait for it.
  EXPECT_FALSE(std::filesystem::exists(work / "sound.raw")) << "a sound device was opened at start-up";
}

// The window shows the screen's picture pixel for pixel at its scale: the
// title screen against the headless frontend's shot of it at the same clock,
// the pixel rows that change from one second to the next (the clock's) left
// out.
TEST(WindowFrontend, ShowsTheScreensPicturePixelForPixel) {
  if (!ModuleBuilt()) GTEST_SKIP() << "built without the window frontend";
  if (!testing::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
  testing::TempDirectory frames, work, shots;
  const std::string clock = "2026-12-23 12:00:00";
  {
    std::ofstream script(shots / "script");
    script << "wait 1\nshot " << (shots / "a.png") << "\nwait 1\nshot " << (shots / "b.png") << "\n";
  }
  const std::string headless = std::string(KALVIRO_BINARY) + " --headless --dir '" + work.path().string() +
                               "' --script '" + (shots / "script") + "' --clock '" + clock + "'";
  ASSERT_EQ(std::system(headless.c_str()), 0);
  const RenderedImage first = DecodePng(FileText(shots / "a.png"));
  const RenderedImage second = DecodePng(FileText(shots / "b.png"));
  ASSERT_GT(first.width_px, 0);
  ASSERT_EQ(first.rgb.size(), second.rgb.size());

  testing::VirtualDisplay display(frames.path().string());
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  const pid_t program = StartWindow(display, work, {"--clock", clock});
  ASSERT_GT(program, 0);
  // Where the picture stands and at what scale, from the first and the last
  // pixel that is not black; then every pixel row that stays from one second
  // to the next is compared. The title screen stands a few seconds: the
  // window is looked at until it shows it, or the time is up.
  const auto width = static_cast<std::size_t>(first.width_px);
  const auto ends = [](const std::vector<std::uint32_t>& rgb, std::size_t rowLength) {
    const auto lit = [](std::uint32_t p) { return p != 0; };
    const auto from = std::find_if(rgb.begin(), rgb.end(), lit);
    const auto to = std::find_if(rgb.rbegin(), rgb.rend(), lit);
    const auto a = static_cast<std::size_t>(from - rgb.begin());
    const auto b = rgb.size() - 1 - static_cast<std::size_t>(to - rgb.rbegin());
    return std::array<long, 4>{static_cast<long>(a % rowLength), static_cast<long>(a / rowLength),
                               static_cast<long>(b % rowLength), static_cast<long>(b / rowLength)};
  };
  const auto source = ends(first.rgb, width);
  int comparedRows = 0, wrongPixels = -1;
  long scale = 0;
  for (int i = 0; i < 100 && wrongPixels != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (waitpid(program, nullptr, WNOHANG) == program) break;
    const testing::ScreenPicture seen = display.Picture();
    if (seen.width_px <= 0 || std::none_of(seen.rgb.begin(), seen.rgb.end(), [](std::uint32_t p) { return p != 0; })) {
      continue;
    }
    const auto shown = ends(seen.rgb, static_cast<std::size_t>(seen.width_px));
    scale = (shown[3] - shown[1] + 1) / (source[3] - source[1] + 1);
    const long left = shown[0] - source[0] * scale, top = shown[1] - source[1] * scale;
    if (scale < 1 || left < 0 || top < 0 || left + first.width_px * scale > seen.width_px ||
        top + first.height_px * scale > seen.height_px) {
      continue;
    }
    comparedRows = 0;
    wrongPixels = 0;
    for (int y = 0; y < first.height_px; ++y) {
      const auto row = first.rgb.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * width);
      if (!std::equal(row, row + static_cast<std::ptrdiff_t>(width),
                      second.rgb.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * width))) {
        continue;
      }
      ++comparedRows;
      for (int x = 0; x < first.width_px; ++x) {
        for (long k = 0; k < scale * scale; ++k) {
          const long sx = left + x * scale + k % scale, sy = top + y * scale + k / scale;
          if (seen.rgb[static_cast<std::size_t>(sy * seen.width_px + sx)] != row[x]) ++wrongPixels;
        }
      }
    }
  }
  const bool running = waitpid(program, nullptr, WNOHANG) == 0;
  if (running) {
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
  }
  const std::string said = FileText(work / "stderr");
  if (!running && said.find("x11 not available") != std::string::npos) {
    GTEST_SKIP() << "the program could not reach the test's X server: " << said;
  }
  EXPECT_GT(comparedRows, first.height_px * 3 / 4);
  EXPECT_EQ(wrongPixels, 0) << "at scale " << scale << ": " << said;
}

}  // namespace
}  // namespace kalviro::platform
