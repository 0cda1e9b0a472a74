#pragma once
// Runs "kalviro passes" in the test process and splits what it wrote.

#include <sstream>
#include <string>
#include <vector>

#include "output/passes_command.h"

namespace kalviro::output::testing {

struct CommandRun {
  int status = 0;
  std::vector<std::string> lines;
  std::string err;
};

inline CommandRun Passes(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CommandRun run;
  run.status = RunPassesCommand(args, out, err);
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
  run.err = err.str();
  return run;
}

// The comma-separated fields of a line (no quoted commas in the bundled names).
inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
  return fields;
}

}  // namespace kalviro::output::testing
