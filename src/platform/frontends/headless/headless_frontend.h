#pragma once
// No display: runs a key script on the virtual clock, writes PNG shots, text
// dumps and the tunes played. This is the test harness, and the way anyone can
// reproduce a screen.
//
// Script commands, one a line (blank lines and lines starting with "#" skipped):
//   key NAME            F1..F10, SHIFT+F10, ALT+F2, ENTER, ESC, TAB, BACKSPACE,
//                       HOME, END, PGUP, PGDN, UP, DOWN, LEFT, RIGHT, SPACE,
//                       CTRL+C, or one character
//   type TEXT           the rest of the line, typed as it stands
//   wait SECONDS        let virtual time pass
//   until "TEXT" [S]    wait (virtual time, default 60 s) until TEXT is on screen
//   expect "TEXT"       fail unless TEXT is on the screen
//   shot FILE.png       the screen as the window frontend shows it
//   text FILE.txt       the visible screen as UTF-8 lines
//   tunes FILE.txt      every tune played so far, with the clock reading
//   state FILE.json     what the view is (map, zoom, switches, satellite,
//                       observer, clock), as the program describes it
// When the script ends the program is stopped; a failed expect/until stops it
// at once. Relative file names are relative to the script's directory.

#include <memory>
#include <string>
#include <vector>

#include "platform/frontend.h"

namespace kalviro::platform {

class VirtualClock;

struct ScriptCommand {
  int lineNumber = 0;
  std::string verb;
  std::string argument;  // the rest of the line (unquoted for until/expect)
  double seconds = 0.0;  // wait, until
};

// Parses a script; false with a message naming the line for an unknown command.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error);

class HeadlessFrontend final : public Frontend {
 public:
  HeadlessFrontend(std::vector<ScriptCommand> commands, std::string outputDirectory, VirtualClock& clock);
  void Pump(Platform& platform, int waitMs) override;
  void PlayTune(const Tune& tune) override;
  // Exit status: 0 unless an expect or until failed.
  int Status() const { return failed_ ? 1 : 0; }

 private:
  // Runs commands until one hands control back to the program.
  void Step(Platform& platform);
  bool OnScreen(const Platform& platform, const std::string& text) const;
  [[noreturn]] void Fail(Platform& platform, const ScriptCommand& command, const std::string& what);
  std::string OutputPath(const std::string& name) const;

  std::vector<ScriptCommand> commands_;
  std::size_t next_ = 0;
  std::string outputDirectory_;
  VirtualClock& clock_;
  double waitUntil_ = -1.0;
  bool waitingForText_ = false;
  bool failed_ = false;
};

}  // namespace kalviro::platform
