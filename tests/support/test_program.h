#pragma once
// A program on the virtual clock with a fresh start-up directory, for tests
// that drive screens and files.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "platform/clock.h"
#include "platform/platform.h"
#include "core/program.h"

namespace kalviro::testing {

class TempDirectory {
 public:
  TempDirectory() {
    // A name of fixed length, so screens that show the directory lay out alike.
    std::random_device rd;
    char name[40];
    std::snprintf(name, sizeof name, "kalviro-test-%08x%08x", rd(), rd());
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
  }
  ~TempDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

struct TestProgram {
  explicit TestProgram(platform::LocalInstant start = {{2026, 12, 23}, 12 * 3600.0})
      : TestProgram(std::make_unique<platform::VirtualClock>(start)) {}
  // On another clock (the computer's real one, say); clock() is then not to be used.
  explicit TestProgram(std::unique_ptr<platform::Clock> clock)
      : platform(std::move(clock), directory.path().string()), program(platform) {}
  platform::VirtualClock& clock() { return static_cast<platform::VirtualClock&>(platform.clock()); }

  TempDirectory directory;
  platform::Platform platform;
  core::Program program;
};

}  // namespace kalviro::testing
