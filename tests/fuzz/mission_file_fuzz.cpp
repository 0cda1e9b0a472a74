// libFuzzer target: the launch look-up and store on any mission file. The
// look-up reads the first record of the satellite or nothing; the store keeps
// every other line, writes the record once, and the look-up then finds it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/platform.h"
#include "shell/mission_file.h"
#include "core/program.h"

namespace {

const std::string& WorkDirectory() {
  static const std::string directory = [] {
    const auto path = std::filesystem::temp_directory_path() / ("kalviro-mission-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return directory;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kalviro;
  if (size < 5) return 0;
  // The first five bytes make the satellite's catalogue text (digits and
  // blanks, as the element parser leaves it); the rest is the file.
  std::string catalogue;
  for (int i = 0; i < 5; ++i) catalogue += static_cast<char>(data[i] % 11 == 10 ? ' ' : '0' + data[i] % 11);
  const std::string content(reinterpret_cast<const char*>(data + 5), size - 5);
  const std::string path = WorkDirectory() + "/" + shell::kMissionFileName;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;

  platform::Platform machine(std::make_unique<platform::VirtualClock>(platform::LocalInstant{{2026, 12, 23}, 43200.0}),
                             WorkDirectory());
  core::Program program(machine);
  program.missionFilePresent = true;
  common::MissionRecord& m = program.mission;
  m.catalogueText = catalogue;
  shell::LookUpLaunch(program);
  if (m.metMode != 0 && m.metMode != 1) std::abort();
  if (m.metMode == 1) {
    if (!std::isfinite(m.launchTime) || !std::isfinite(m.launchDate) || !std::isfinite(m.launchSeconds)) std::abort();
    if (m.launchSeconds < 0.0 || m.launchSeconds >= 86400.0) std::abort();
  } else if (m.launchTime != 0.0) {
    std::abort();
  }

  m.launchTime = 2451146.75;
  shell::StoreLaunch(program);
  const std::string stored = ReadAll(path);
  if (stored != shell::MissionFileWithRecord(content, catalogue, m.launchTime)) std::abort();
  const std::string record = shell::MissionRecordLine(catalogue, m.launchTime) + "\r\n";
  if (stored.find(record) == std::string::npos) std::abort();
  return 0;
}
