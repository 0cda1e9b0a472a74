// libFuzzer target: the command-line parser takes any words (the input split
// at NUL bytes) and either runs with sound options or ends with a status.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "shell/command_line_options.h"
#include "fuzz/fuzz_words.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kalviro::shell;
  const std::vector<std::string> args = kalviro::fuzzing::WordsSplitAtNul(data, size);
  CommandLineOptions options;
  std::ostringstream out, err;
  const CommandLineOutcome outcome = ParseCommandLine(args, options, out, err);
  if (!outcome.run) {
    if (outcome.exitStatus != 0 && outcome.exitStatus != 2) std::abort();
    if (outcome.exitStatus == 2 && err.str().empty()) std::abort();
    return 0;
  }
  if (options.scale < 1 || options.scale > 8) std::abort();
  if (options.clock) {
    const auto& c = *options.clock;
    if (c.date.year < 1583 || c.date.year > 9999 || c.seconds < 0.0 || c.seconds >= 86400.0) std::abort();
  }
  for (char c : options.programCommandLine) {
    if (c >= 'a' && c <= 'z') std::abort();
  }
  // The clock text parser alone, on the whole input.
  const auto clock = ParseClockText(std::string(reinterpret_cast<const char*>(data), size));
  if (clock && (clock->seconds < 0.0 || clock->seconds >= 86400.0)) std::abort();
  return 0;
}
