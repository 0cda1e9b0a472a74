#pragma once
// Where the start-up directory is when the command line names none: the
// program as installed keeps its working files in the user's data directory,
// seeded from the installed data; from a build tree it works where it is started.

#include <string>

namespace kalviro::platform {

struct DataHome {
  std::string directory;   // the start-up directory to use
  std::string seededFrom;  // the installed data copied in (empty: none)
  std::string error;       // why the directory could not be made ready (empty: fine)
};

// given: the --dir value ("" when none). Order: --dir, KALVIRO_HOME, and for an
// installed program $XDG_DATA_HOME/kalviro (default ~/.local/share/kalviro),
// seeded from the installed data on first use, else the current directory. installedData: the installed data directory
// ("" to find it beside the running program, ../share/kalviro).
DataHome ChooseDataHome(const std::string& given, const std::string& installedData = "");

// Copies every file of from into to that to does not have yet; never
// overwrites. Returns "" or why it failed.
std::string SeedDataDirectory(const std::string& from, const std::string& to);

}  // namespace kalviro::platform
