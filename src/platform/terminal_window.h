#pragma once
// Outside programs for a user who sees only our window: when the program was
// not started from a terminal (a desktop launcher), an interactive program
// gets a terminal window of its own.

#include <string>
#include <vector>

namespace kalviro::platform {

// Our standard input is a terminal the user can type into.
bool StartedFromATerminal();

// The file a program name stands for: itself when it holds a "/", else the
// first executable file of that name on $PATH; "" when there is none.
std::string FindProgram(const std::string& name);

struct TerminalCommand {
  std::vector<std::string> argv;  // empty when there is no way to run it
  std::string error;              // why not
};

// The argument vector that runs argv in a terminal window: Debian's
// x-terminal-emulator, else the program named by $TERMINAL, each given the
// program's own words after "-e" (never one command line for a shell).
TerminalCommand InTerminalWindow(const std::vector<std::string>& argv);

}  // namespace kalviro::platform
