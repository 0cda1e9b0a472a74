#pragma once
// The program clock: the computer's clock plus a simulated offset, in local
// time and in UTC, with the texts every clock line shows.

#include <optional>
#include <string>

#include "common/settings.h"
#include "platform/clock.h"

namespace kalviro::core {

// Refreshes every reading field of the clock from the computer's clock.
void ReadClock(common::ProgramClock& clock, platform::Clock& computerClock);
// Recomputes the UTC fields and local texts from localSeconds and localDate
// (ReadClock's last step; also used when stepping a paused display).
void DeriveUtcFields(common::ProgramClock& clock);
// Moves a paused clock's local time by a number of seconds, carrying into the
// neighbouring local day (midnight is 00:00:00 of the next day), then derives
// the UTC fields again.
void StepPausedClock(common::ProgramClock& clock, double seconds);
// Whole days, remaining seconds and the "Current"/"Simulated" label of the offset.
void SplitOffset(common::ProgramClock& clock);
std::string ZoneLabelFor(double utcOffsetHours, int daylightFlag);
// The local zone label for a place with room for `width` characters. Fixed
// zones have their 4-character labels; a host zone's name or offset is padded
// to the width, shortened from " UTC+5:45" to " +5:45" where that fits, and
// " LCL" (the label of every zone without a name of its own) where nothing does.
std::string LocalZoneLabel(const common::ProgramClock& clock, std::size_t width);
// A host zone's label fitted so to the width.
std::string FittedZoneLabel(std::string label, std::size_t width);
// The zone of the settings (the host's rules or a fixed offset), and
// zoneOffsetSeconds and zoneLabel as in force at the last reading.
void ApplyTimeZone(common::ProgramClock& clock, const common::Settings& settings);
// The host's rules for this run only (until the zone is first set), stored nowhere.
void UseHostZone(common::ProgramClock& clock);
// The host's zone at the program's instant of the last reading.
std::optional<platform::HostZone> HostZoneAtProgramTime(const common::ProgramClock& clock);
// The program's zone at a UTC instant: local time - UTC, the label to show
// beside local times, and whether it is summer time.
struct ZoneInForce {
  double offsetSeconds = 0.0;
  std::string label = " UTC";
  int daylightFlag = 0;
};
ZoneInForce ZoneAtUtc(const common::ProgramClock& clock, double utcJulianDate);
// What a computer clock that reads UTC must read for the program's local time
// (with no simulated offset) to be this local date (at 0h) and time of day.
platform::LocalInstant ComputerClockReadingFor(const common::ProgramClock& clock, double localDate, double localSeconds);
// A typed time or date text: "G" selects " GMT", then "U" " UTC" (U wins).
void UpdateUtcLabel(common::Settings& settings, const std::string& typed);

// Epoch and reference texts and the elapsed time at the epoch.
void RefreshMissionTexts(common::MissionRecord& mission, const std::string& utcLabel, double epochJulianDate);
// Splits the epoch into its UTC date and seconds and the same instant in local
// time, then refreshes the mission texts.
void EpochToLocal(common::MissionRecord& mission, const common::ProgramClock& clock, const std::string& utcLabel,
                  double epochJulianDate);

}  // namespace kalviro::core
