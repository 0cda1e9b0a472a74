#pragma once
// Starting an outside program from an argument vector (never a shell command
// line) and waiting for it: shared by the outside programs and the print command.

#include <optional>
#include <string>
#include <vector>

namespace kalviro::platform {

struct ChildOptions {
  std::string directory;    // where it runs; "" keeps ours
  int stdinFd = -1;         // its standard input; -1 keeps ours
  bool quietOutput = false;  // its standard output and errors go to /dev/null
};

struct StartedChild {
  int pid = -1;       // -1 when it could not start
  std::string error;  // why not
};

// Reports a failed chdir or exec before returning, so "could not start" is never
// mistaken for a program that ran and failed.
StartedChild StartChild(const std::vector<std::string>& argv, const ChildOptions& options);

// Waits for the child; its exit status, or 128 + the signal that ended it.
int WaitForChild(int pid);

// The child's status as WaitForChild gives it if it has ended, else std::nullopt; never waits.
std::optional<int> EndedChild(int pid);

// Waits at most the given time; a child still running then is ended (SIGTERM,
// then SIGKILL) and std::nullopt returned, so no caller can hang on it.
std::optional<int> WaitForChildWithin(int pid, double seconds);

}  // namespace kalviro::platform
