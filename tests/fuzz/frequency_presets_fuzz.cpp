// libFuzzer target: the frequency preset file takes any bytes without crashing
// or undefined behaviour, and gives at most ten presets of finite frequencies
// whichever catalogue number and frequency mode it is read for.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "roster/frequency_presets.h"

namespace {

using namespace kalviro::roster;

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckList(const FrequencyPresetList& list, bool frequencyModeOn) {
  Check(list.count >= 0 && list.count <= (frequencyModeOn ? kMaxFrequencyPresets : 1));
  for (int i = 0; i <= list.count; ++i) {
    const FrequencyPreset& p = list.presets[static_cast<std::size_t>(i)];
    Check(std::isfinite(p.uplink) && std::isfinite(p.downlink));
    Check(p.tuningFactor >= -32767 && p.tuningFactor <= 32767);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first byte picks the catalogue number looked for and the preset chosen.
  const long catalogue = data[0] < 128 ? 25544 : data[0] - 128;
  const int choice = data[1] % 13 - 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  for (const bool frequencyModeOn : {true, false}) {
    FrequencyState state;
    state.list = ReadFrequencyPresets(text, catalogue, frequencyModeOn);
    CheckList(state.list, frequencyModeOn);
    UseFrequencyPreset(state, choice);
    TuneFrequencies(state, kCoarseTuningStep);
    ComputeDoppler(state, 1, 7.5);
    RestorePresetFrequencies(state);
  }
  return 0;
}
