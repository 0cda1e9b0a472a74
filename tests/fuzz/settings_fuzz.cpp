// libFuzzer target: the settings reader must take any bytes without crashing,
// hanging or reading out of bounds, and leave values the program can use.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "core/program.h"
#include "shell/settings_file.h"

namespace {

const std::string& WorkDirectory() {
  static const std::string directory = [] {
    const auto path = std::filesystem::temp_directory_path() / "kalviro-settings-fuzz";
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return directory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kalviro;
  platform::Platform machine(std::make_unique<platform::VirtualClock>(platform::LocalInstant{{2026, 12, 23}, 43200.0}),
                             WorkDirectory());
  // The "prior version" notice waits for a key.
  machine.PushKey(" ");
  core::Program program(machine);
  try {
    shell::ReadSettingsText(program, std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const platform::FatalError&) {
    // Only a key wait with no key left may end this way.
  }
  const common::Settings& s = program.settings;
  // The checks that follow every reading hold whatever the input was.
  if (s.globeRadius < 100 || s.globeRadius > 4000) std::abort();
  if (s.features.rosterSatellites < 0 || s.features.rosterSatellites > 3) std::abort();
  if (s.features.coordinateMode < 0 || s.features.coordinateMode > 3) std::abort();
  for (const auto& slot : program.elementTexts) {
    if (slot.name.size() != 15 || slot.line1.size() != 69 || slot.line2.size() != 69) std::abort();
  }
  if (program.mission.catalogueText.size() != 5) std::abort();
  return 0;
}
