#pragma once
// The mission file "KALVIRO.LTD": launch dates by catalogue number, one record
// a line (catalogueText, launch time as a UTC Julian date, 0), in descending
// order of the five-character key. It lives in the start-up directory and is
// named from there, so the element dialogue's change of directory cannot hide it.

#include <string>
#include <string_view>

#include "core/program.h"

namespace kalviro::shell {

inline constexpr const char* kMissionFileName = "KALVIRO.LTD";
inline constexpr const char* kMissionTemporaryName = "KALVIRO.$$$";

// Clears the launch fields and metMode, then fills them from the first record
// whose catalogue number equals that of catalogueText (the current satellite).
void LookUpLaunch(core::Program& program);
// Adds or replaces the record of catalogueText with the current launchTime.
// The new file replaces the old in one rename from "KALVIRO.$$$", so a kill
// at any moment leaves one of the two. Writing failures end on the
// fatal-error path (FatalError); a file that is not a regular file (or links to
// none), or is over 64 MiB, is left alone with a notice. Every other line is
// kept as it was, whatever its length.
void StoreLaunch(core::Program& program);
// At start-up: a "KALVIRO.$$$" left without "KALVIRO.LTD" becomes the mission file.
void RecoverMissionFile(core::Program& program);

// The pieces of both, without files.
// The launch time of the first record for a catalogue number, or 0 for none.
double LaunchTimeFor(std::string_view missionFileText, double catalogueNumber);
// One record line without its line ending: 25544,2449505.5,0
std::string MissionRecordLine(const std::string& catalogueText, double launchTime);
// The whole new file (CR LF lines) with the record placed in key order.
std::string MissionFileWithRecord(std::string_view missionFileText, const std::string& catalogueText,
                                  double launchTime);

}  // namespace kalviro::shell
