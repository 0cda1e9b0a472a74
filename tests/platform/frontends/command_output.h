#pragma once
// What a shell command writes to its standard output, for tests that run the
// program or a tool beside it.

#include <cstdio>
#include <string>

namespace kalviro::testing {

inline std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

}  // namespace kalviro::testing
