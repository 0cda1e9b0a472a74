// libFuzzer target: the headless key-script parser takes any bytes, and
// either names the line at fault or gives commands that say what they do.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/frontends/headless/headless_frontend.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kalviro::platform;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptCommand> commands;
  std::string error;
  const bool parsed = ParseScript(text, commands, error);
  if (!parsed && error.empty()) std::abort();
  if (parsed && !error.empty()) std::abort();
  // No more commands than lines.
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  if (commands.size() > lines) std::abort();
  return 0;
}
