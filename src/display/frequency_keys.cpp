/*
 * Changes the frequency pair in program.frequencies and repaints its values when the block is on
 * screen. HandleKey asks here before its own key tables, so a returned outcome claims the key and
 * nullopt passes it on.
 */
#include "display/frequency_keys.h"

#include "display/panel_frequencies.h"
#include "platform/keys.h"
#include "roster/frequency_presets.h"
#include "core/console.h"
#include "core/program.h"

namespace kalviro::display {

namespace {

namespace keys = platform::keys;

double TuningStep(const std::string& key) {
  if (key == keys::kUp) return roster::kFineTuningStep;
  if (key == keys::kDown) return -roster::kFineTuningStep;
  if (key == keys::kPgUp) return roster::kCoarseTuningStep;
  if (key == keys::kPgDn) return -roster::kCoarseTuningStep;
  return 0.0;
}

void RedrawValues(core::Program& program) {
  if (FrequencyBlockShown(program.settings, program.display)) ShowFrequencies(program, FrequencyBlockPart::Values);
}

}  // namespace

std::optional<KeyOutcome> FrequencyKey(core::Program& program, const std::string& key) {
  if (program.settings.frequencyMode != 1) return std::nullopt;
  // Claimed without effect; otherwise the key would reach EndKey and change the map view.
  if (key == keys::kEnd) return KeyOutcome::Continue;
  if (key == keys::kHome) {
    roster::RestorePresetFrequencies(program.frequencies);
    RedrawValues(program);
    return KeyOutcome::Continue;
  }
  const double step = TuningStep(key);
  // TuningStep gives exactly 0.0 for keys that do not tune, so comparing for equality is reliable
  // here.
  if (step == 0.0) return std::nullopt;
  // Holding the key repeats the step; the key that ends the run is dropped.
  std::string next = key;
  while (next == key) {
    roster::TuneFrequencies(program.frequencies, step);
    RedrawValues(program);
    next = core::KeyWithin(program);
  }
  return KeyOutcome::Continue;
}

}  // namespace kalviro::display
