#pragma once
// Outside programs: run directly (argument vector, never a shell command line),
// in a given directory, waiting for them. The frontend hands the terminal over
// while they run; a window with no terminal behind it gives them a terminal
// window and keeps answering its window system meanwhile.

#include <string>
#include <vector>

namespace kalviro::platform {

class Frontend;

struct RunResult {
  bool started = false;
  int exitStatus = -1;
  std::string error;  // why it could not start
};

class Processes {
 public:
  void Attach(Frontend* frontend) { frontend_ = frontend; }
  RunResult Run(const std::vector<std::string>& argv, const std::string& directory);
  // The user's interactive shell ($SHELL, else /bin/sh).
  RunResult RunShell(const std::string& directory);

 private:
  int WaitLookingAfterTheWindow(int pid);

  Frontend* frontend_ = nullptr;
};

}  // namespace kalviro::platform
