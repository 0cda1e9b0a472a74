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

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/frontends/command_output.h"
#include "platform/frontends/virtual_display.h"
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
    const pid_t program = fork();
    if (program == 0) {
      setenv("DISPLAY", display.Name().c_str(), 1);
      unsetenv("WAYLAND_DISPLAY");
      setenv("SDL_VIDEODRIVER", "x11", 1);
      unsetenv("SDL_RENDER_DRIVER");
      // SDL's disk driver writes a file as soon as a sound device opens.
      setenv("SDL_AUDIODRIVER", "disk", 1);
      setenv("SDL_DISKAUDIOFILE", (work / "sound.raw").c_str(), 1);
      const int err = open((work / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (err >= 0) dup2(err, 2);
      execl(KALVIRO_BINARY, KALVIRO_BINARY, "--window", "--dir", work.path().c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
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

}  // namespace
}  // namespace kalviro::platform
