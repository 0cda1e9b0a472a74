#include "platform/terminal_window.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kalviro::platform {

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool StartedFromATerminal() {
  // A terminal we are in the background of would stop whatever reads it.
  return ::isatty(STDIN_FILENO) == 1 && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
}

std::string FindProgram(const std::string& name) {
  if (name.empty()) return "";
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : "";
  const char* path = std::getenv("PATH");
  const std::string directories = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  for (std::size_t start = 0;;) {
    const std::size_t end = directories.find(':', start);
    std::string directory = directories.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (directory.empty()) directory = ".";  // an empty entry is the current directory
    const std::string candidate = directory + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    if (end == std::string::npos) return "";
    start = end + 1;
  }
}

TerminalCommand InTerminalWindow(const std::vector<std::string>& argv) {
  TerminalCommand command;
  if (argv.empty() || argv.front().empty()) {
    command.error = "no program given";
    return command;
  }
  // The terminal would only show that the program is missing and close:
  // told here, the caller can say so (or try another program).
  if (FindProgram(argv.front()).empty()) {
    command.error = "cannot start " + argv.front() + ": " + std::strerror(ENOENT);
    return command;
  }
  std::string terminal = FindProgram("x-terminal-emulator");
  if (terminal.empty()) {
    const char* named = std::getenv("TERMINAL");
    if (named != nullptr) terminal = FindProgram(named);
  }
  if (terminal.empty()) {
    command.error = "no terminal window to run it in: install a terminal emulator or name one in TERMINAL";
    return command;
  }
  command.argv = {terminal, "-e"};
  command.argv.insert(command.argv.end(), argv.begin(), argv.end());
  return command;
}

}  // namespace kalviro::platform
