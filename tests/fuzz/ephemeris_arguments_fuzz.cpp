// libFuzzer target: "kalviro ephemeris" takes any argument words (the input
// split at NUL bytes): bad ones give status 2 and one line; good ones with a
// few rows are run on a real element file and give whole rows or status 1.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "orbit/ephemeris_command.h"
#include "fuzz/fuzz_words.h"

namespace {

const std::string& ElementFile() {
  static const std::string path = [] {
    const auto file = std::filesystem::temp_directory_path() / ("kalviro-ephemeris-fuzz-" + std::to_string(getpid()) + ".tle");
    std::ofstream(file, std::ios::binary)
        << "ISS (ZARYA)\r\n1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\r\n"
           "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\r\n";
    return file.string();
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kalviro::orbit;
  std::vector<std::string> args = kalviro::fuzzing::WordsSplitAtNul(data, size);
  std::string error;
  const auto request = ParseEphemerisArguments(args, error);
  if (!request) {
    if (error.empty()) std::abort();
    std::ostringstream out, err;
    if (RunEphemerisCommand(args, out, err) != 2 || !out.str().empty()) std::abort();
    return 0;
  }
  if (request->help) {  // the option list, and nothing else read
    std::ostringstream out, err;
    if (RunEphemerisCommand(args, out, err) != 0 || out.str().find("--observer") == std::string::npos) std::abort();
    return 0;
  }
  if (request->count < 1 || request->count > 10'000'000) std::abort();
  if (request->count > 20) return 0;  // the rows themselves are the same code however many
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
    if (args[i] == "--tle") args[i + 1] = ElementFile();
  }
  std::ostringstream out, err;
  const int status = RunEphemerisCommand(args, out, err);
  if (status != 0 && status != 1) std::abort();
  const std::string text = out.str();
  if (status == 0 && text.find("nan") != std::string::npos) std::abort();
  if (!text.empty() && text.back() != '\n') std::abort();
  return 0;
}
