#pragma once
// The whole program run in-process on the virtual clock, resuming the saved
// ISS mission of the tracking end-to-end run ("/R"), with keys typed at given
// moments of virtual time and every screen presentation watched, so tests can
// see the tracking loop as a user would: pages shown, tunes played, the end.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/frontend.h"
#include "shell/startup.h"
#include "support/test_program.h"

namespace kalviro::testing {

// The settings file of the end-to-end tracking run: home Corvin Ridge, CA,
// UTC-7, the ISS set of epoch 18020.89808844.
inline std::string SavedIssSettings() {
  std::ifstream in(std::string(KALVIRO_SOURCE_DIR) + "/tests/e2e/track_world/settings.ini", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces field `field` (from 0) of line `line` (from 1) of a settings text.
inline std::string WithSettingsField(const std::string& settings, int line, int field, const std::string& value) {
  std::size_t begin = 0;
  for (int l = 1; l < line; ++l) begin = settings.find('\n', begin) + 1;
  const std::size_t end = settings.find_first_of("\r\n", begin);
  std::string record = settings.substr(begin, end - begin);
  std::size_t from = 0;
  for (int f = 0; f < field; ++f) from = record.find(',', from) + 1;
  const std::size_t to = record.find(',', from);
  record.replace(from, (to == std::string::npos ? record.size() : to) - from, value);
  return settings.substr(0, begin) + record + settings.substr(end);
}

// Record 11 holds the stored map value in field 3, record 13 the globe radius
// in field 0.
inline std::string IssSettings(int storedMapValue, int globeRadius) {
  std::string s = WithSettingsField(SavedIssSettings(), 11, 3, std::to_string(storedMapValue));
  return WithSettingsField(s, 13, 0, std::to_string(globeRadius));
}

// Types keys at moments of virtual time (seconds since the start), stops the
// run at a deadline, and calls an observer on every presentation.
class TimedKeys final : public platform::Frontend {
 public:
  static constexpr int kStoppedStatus = 99;

  explicit TimedKeys(platform::Clock& clock) : clock_(clock), start_(clock.MonotonicSeconds()) {}
  // Like the headless harness, it keeps the tunes for the test to look at.
  bool Has(platform::Feature feature) const override { return feature == platform::Feature::RecordsTunes; }
  void At(double seconds, std::string key) { keys_.push_back({seconds, std::move(key)}); }
  void StopAt(double seconds) { stop_ = seconds; }
  std::function<void(platform::Platform&)> onPresent;
  double Elapsed() { return clock_.MonotonicSeconds() - start_; }

  void Pump(platform::Platform& platform, int /*waitMs*/) override {
    if (onPresent) onPresent(platform);
    const double now = Elapsed();
    if (next_ < keys_.size() && now >= keys_[next_].at) platform.PushKey(keys_[next_++].key);
    if (now >= stop_) throw platform::ExitRequest{kStoppedStatus};
  }

 private:
  struct TimedKey {
    double at;
    std::string key;
  };
  platform::Clock& clock_;
  double start_;
  std::vector<TimedKey> keys_;
  std::size_t next_ = 0;
  double stop_ = 600.0;
};

// The start-up directory gets the bundled data and a settings file, and the
// program its command line.
inline void SetUpTrackingRun(TestProgram& t, const std::string& settings, const std::string& commandLine) {
  const std::filesystem::path data = std::filesystem::path(KALVIRO_SOURCE_DIR) / "data";
  for (const auto& e : std::filesystem::directory_iterator(data))
    if (e.is_regular_file() && e.path().extension() != ".md")
      std::filesystem::create_symlink(e.path(), t.directory.path() / e.path().filename());
  std::ofstream(t.directory.File("KALVIRO.INI"), std::ios::binary) << settings;
  t.program.commandLine = commandLine;
  t.program.keptCommandLine = commandLine;
}

// Runs the program until it ends; its exit status (0 when it returned).
inline int RunToExit(core::Program& program) {
  try {
    shell::RunProgram(program);
  } catch (const platform::ExitRequest& exit) {
    return exit.status;
  }
  return 0;
}

// A start-up directory with the bundled data and a settings file, the program
// on a virtual clock that starts at a local instant.
struct TrackingRun {
  TrackingRun(platform::LocalInstant start, const std::string& settings, const std::string& commandLine)
      : t(start), keys(t.platform.clock()) {
    SetUpTrackingRun(t, settings, commandLine);
    t.platform.AttachFrontend(&keys);
  }

  // Runs until the program ends; its exit status (TimedKeys::kStoppedStatus
  // when the deadline stopped it).
  int Run() { return RunToExit(t.program); }

  TestProgram t;
  TimedKeys keys;
};

}  // namespace kalviro::testing
