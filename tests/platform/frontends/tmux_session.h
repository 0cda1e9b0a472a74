#pragma once
// The program in tmux, on a server of its own, for tests that read what a
// terminal of a given size shows.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/frontends/command_output.h"
#include "platform/temp_directory.h"

namespace kalviro::testing {

// A tmux server of its own, on its own socket, gone with the test.
class Tmux {
 public:
  Tmux(const std::string& command, int columns, int rows)
      : socket_((std::filesystem::temp_directory_path() / ("kalviro-tmux-" + std::to_string(getpid()))).string()) {
    CommandOutput(Tmux_() + " -f /dev/null new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
        " \"" + command + "\"");
  }
  ~Tmux() { CommandOutput(Tmux_() + " kill-server 2>/dev/null"); }
  std::string Capture() const { return CommandOutput(Tmux_() + " capture-pane -p"); }
  // With the colours, as SGR sequences.
  std::string CaptureWithColours() const { return CommandOutput(Tmux_() + " capture-pane -p -e"); }
  void Keys(const std::string& keys) const { CommandOutput(Tmux_() + " send-keys " + keys); }
  // Waits until the pane shows the text.
  bool WaitFor(const std::string& text, double seconds = 30.0) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (Capture().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

 private:
  std::string Tmux_() const { return "tmux -S '" + socket_ + "'"; }
  std::string socket_;
};

inline bool TmuxInstalled() { return !CommandOutput("command -v tmux").empty(); }

inline std::string Program(const TempDirectory& work, const std::string& args) {
  return std::string("KALVIRO_GRAPHICS=braille '") + KALVIRO_BINARY + "' --terminal --clock '2018-01-21 12:00:00' --dir '" +
         work.path().string() + "' " + args;
}

inline void Seed(const TempDirectory& work, const char* settings) {
  CommandOutput(std::string("'") + KALVIRO_SOURCE_DIR + "/tools/seed-workdir.sh' '" + work.path().string() + "'");
  std::filesystem::copy_file(std::string(KALVIRO_SOURCE_DIR) + "/tests/e2e/" + settings, work.path() / "KALVIRO.INI",
                             std::filesystem::copy_options::overwrite_existing);
}

// From the start to the main menu: the title screen, then ENTER.
inline void ToMainMenu(const Tmux& tmux) {
  ASSERT_TRUE(tmux.WaitFor("Display = VGA Color")) << tmux.Capture();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Select desired function")) << tmux.Capture();
}

}  // namespace kalviro::testing
