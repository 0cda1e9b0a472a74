/*
 * Turns the text of a preset file into the list for one satellite, then keeps a pair in use that
 * starts from a preset, can be tuned, and is corrected for Doppler shift. The functions share a
 * FrequencyState: its list must be filled before a preset is chosen, and tuning changes only the
 * active pair, so xmitFrequency and recvFrequency are stale until ComputeDoppler runs again.
 */
#include "roster/frequency_presets.h"

#include <cmath>

#include "common/record_reader.h"

namespace kalviro::roster {

namespace {

constexpr long kLargestCatalogueNumber = 2147483647L;
constexpr double kLargestTuningFactor = 32767.0;

struct PresetRecord {
  long catalogueNumber = 0;
  FrequencyPreset preset;
};

// One record of four fields; false when it cannot be read as one (a missing or
// malformed field, a catalogue number or factor outside its integer type).
bool ReadRecord(common::RecordReader& reader, PresetRecord& record) {
  double fields[4] = {};
  for (double& field : fields) {
    if (!reader.ReadExactNumber(field) || !std::isfinite(field)) return false;
  }
  // Checked before rounding, since lround has no defined result for a value that does not fit a
  // long.
  if (std::fabs(fields[0]) > static_cast<double>(kLargestCatalogueNumber)) return false;
  if (std::fabs(fields[3]) > kLargestTuningFactor) return false;
  record.catalogueNumber = std::lround(fields[0]);
  record.preset = {fields[1], fields[2], static_cast<int>(std::lround(fields[3]))};
  return true;
}

}  // namespace

FrequencyPresetList ReadFrequencyPresets(std::string_view text, long catalogueNumber, bool frequencyModeOn) {
  FrequencyPresetList list;
  common::RecordReader reader(text);
  while (!reader.AtEnd()) {
    PresetRecord record;
    // One bad record discards the presets already collected too; records after the break below are
    // never read.
    if (!ReadRecord(reader, record)) return FrequencyPresetList{};
    if (record.catalogueNumber == catalogueNumber) {
      // The increment comes first, so matches fill slots 1 to 10 and slot 0 stays the default.
      list.presets[static_cast<std::size_t>(++list.count)] = record.preset;
      if (!frequencyModeOn || list.count == kMaxFrequencyPresets) break;
    } else if (record.catalogueNumber == 0 && list.count == 0) {
      // A later record for catalogue 0 replaces an earlier one until a match is found.
      list.presets[0] = record.preset;
      list.defaultFromFile = true;
    }
  }
  return list;
}

void UseFrequencyPreset(FrequencyState& state, int choice) {
  const FrequencyPresetList& list = state.list;
  int index = 0;
  if (list.count == 1) index = 1;
  // With three presets, choice 3 gives index 3, but 0 or 4 gives 1.
  if (list.count > 1) index = choice >= 1 && choice <= list.count ? choice : 1;
  const FrequencyPreset& preset = list.presets[static_cast<std::size_t>(index)];
  state.activeUplink = state.presetUplink = preset.uplink;
  state.activeDownlink = state.presetDownlink = preset.downlink;
  state.tuningFactor = preset.tuningFactor;
}

double UplinkToTransmit(double uplink, double rangeRate_km_s) {
  // Inverse of DownlinkReceived: at 7.5 km/s, 145 becomes about 145.0036 here and 144.9964 there.
  return uplink / (1.0 - rangeRate_km_s / kSpeedOfLightKmS);
}

double DownlinkReceived(double downlink, double rangeRate_km_s) {
  return (1.0 - rangeRate_km_s / kSpeedOfLightKmS) * downlink;
}

void ComputeDoppler(FrequencyState& state, int frequencyMode, double rangeRate_km_s) {
  if (frequencyMode != 1) return;
  state.xmitFrequency = UplinkToTransmit(state.activeUplink, rangeRate_km_s);
  state.recvFrequency = DownlinkReceived(state.activeDownlink, rangeRate_km_s);
}

void TuneFrequencies(FrequencyState& state, double step) {
  // With factor -1, a step of 0.001 raises the downlink and lowers the uplink by 0.001.
  state.activeDownlink += step;
  state.activeUplink += step * state.tuningFactor;
}

void RestorePresetFrequencies(FrequencyState& state) {
  state.activeUplink = state.presetUplink;
  state.activeDownlink = state.presetDownlink;
}

}  // namespace kalviro::roster
