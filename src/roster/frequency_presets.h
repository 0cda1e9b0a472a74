#pragma once
// Up- and downlink frequencies for the current satellite: the presets of the
// preset file, the pair in use, and its Doppler-corrected values. The unit is
// whatever the preset file uses (the bundled file: MHz).

#include <array>
#include <string_view>

namespace kalviro::roster {

inline constexpr const char* kFrequencyPresetFile = "KALVIRO.FRQ";
inline constexpr int kMaxFrequencyPresets = 10;
inline constexpr double kSpeedOfLightKmS = 299792.458;
// The tuning keys' steps.
inline constexpr double kFineTuningStep = 0.0001;
inline constexpr double kCoarseTuningStep = 0.001;

struct FrequencyPreset {
  double uplink = 100.0;
  double downlink = 100.0;
  int tuningFactor = 1;  // how the uplink follows a tuned downlink: 1 along, -1 opposite, 0 not
};

// What the preset file holds for one satellite: the default (index 0) and up
// to ten presets (indices 1..count).
struct FrequencyPresetList {
  std::array<FrequencyPreset, kMaxFrequencyPresets + 1> presets{};
  int count = 0;
  bool defaultFromFile = false;  // the default is a record of the file, not the built-in pair
};

struct FrequencyState {
  FrequencyPresetList list;
  double activeUplink = 100.0;
  double activeDownlink = 100.0;
  int tuningFactor = 1;
  double presetUplink = 100.0;
  double presetDownlink = 100.0;
  double xmitFrequency = 0.0;  // to transmit so that the satellite hears activeUplink
  double recvFrequency = 0.0;  // where activeDownlink is heard
  bool presetsLoaded = false;
};

// The records of the preset file for a catalogue number, in file order: all of
// them (at most ten) with the frequency mode on, only the first with it off. A
// record for catalogue 0 before the first match is the default. A file that
// cannot be read as records gives the built-in default and no presets.
FrequencyPresetList ReadFrequencyPresets(std::string_view text, long catalogueNumber, bool frequencyModeOn);

// Preset `choice` (1..count; anything else 1) or the default without presets
// becomes the pair in use and the pair Home restores.
void UseFrequencyPreset(FrequencyState& state, int choice);

// The frequency to transmit and the one received, for a range rate in km/s
// (positive while the distance grows).
double UplinkToTransmit(double uplink, double rangeRate_km_s);
double DownlinkReceived(double downlink, double rangeRate_km_s);
// Sets xmitFrequency and recvFrequency; nothing while the frequency mode is off.
void ComputeDoppler(FrequencyState& state, int frequencyMode, double rangeRate_km_s);

// Moves the downlink by step and the uplink by step times the tuning factor.
void TuneFrequencies(FrequencyState& state, double step);
// Home: the chosen preset's pair again.
void RestorePresetFrequencies(FrequencyState& state);

}  // namespace kalviro::roster
