/*
 * Lists the names of the program's own files, each with the words that describe it, built once on
 * first use and handed out by reference afterwards.
 */
#include "shell/program_files.h"

#include "common/settings.h"
#include "roster/frequency_presets.h"
#include "shell/mission_file.h"
#include "shell/settings_file.h"

namespace kalviro::shell {

const std::vector<elements::ProgramFile>& ProgramOwnFiles() {
  static const std::vector<elements::ProgramFile> files = [] {
    // The station, city and features names come from a fresh settings object, so a name the user
    // chooses in the paths menu does not change this list.
    const common::Settings defaults;
    return std::vector<elements::ProgramFile>{
        {kSettingsFileName, "the settings file"},
        {kMissionFileName, "the mission file"},
        {kMissionTemporaryName, "the mission file's temporary"},
        // The map database sets EARTH1 to EARTH4, each in three files.
        {"EARTH?.MCX", "a map database file"},
        {"EARTH?.MCP", "a map database file"},
        {"EARTH?.XYZ", "a map database file"},
        {defaults.stationFileName, "the station file"},
        {defaults.cityFileName, "the city file"},
        {defaults.featuresLabelFileName, "the features label file"},
        {roster::kFrequencyPresetFile, "the frequency preset file"},
    };
  }();
  return files;
}

}  // namespace kalviro::shell
