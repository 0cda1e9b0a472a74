/*
 * Keeps local time, UTC and the mission epoch in step. Local and epoch dates are Julian dates of a
 * midnight with the seconds of the day held beside them, so a shift of time may have to carry into
 * the neighbouring day. ApplyTimeZone and SplitOffset prepare the zone and the simulated offset
 * that ReadClock uses; ReadClock and StepPausedClock both end in DeriveUtcFields, so the texts
 * follow the numbers. EpochToLocal makes the same split for an epoch and hands on to
 * RefreshMissionTexts.
 */
#include "shell/program_clock.h"

#include <cctype>
#include <cmath>

#include "common/calendar.h"
#include "platform/clock.h"

namespace kalviro::shell {

void SplitOffset(ProgramClock& clock) {
  // Truncation keeps both parts on the same sign: an offset of -1.25 days gives -1 day and -21600
  // seconds.
  clock.offsetWholeDays = std::trunc(clock.simulatedOffsetDays);
  clock.offsetSeconds = (clock.simulatedOffsetDays - clock.offsetWholeDays) * 86400.0;
  clock.clockKindLabel = clock.simulatedOffsetDays == 0.0 ? "Current" : "Simulated";
}

void DeriveUtcFields(ProgramClock& clock) {
  const double s = clock.localSeconds;
  const int hours = static_cast<int>(s / 3600.0);
  const int minutes = static_cast<int>((s - 3600.0 * hours) / 60.0);
  const int seconds = static_cast<int>(s - 3600.0 * hours - 60.0 * minutes);
  clock.localSecondOfMinute = seconds;
  clock.localTimeText = TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
  clock.localDateText = CalendarDate(clock.localDate).text;

  const double u = clock.localSeconds - clock.zoneOffsetSeconds;
  // At 20:00 local with a zone offset of -18000 s, u is 90000: the Julian date runs into the next
  // day and the seconds wrap to 3600, which is 01:00 UTC.
  clock.utcJulianDate = u / 86400.0 + clock.localDate;
  clock.utcSeconds = std::fmod(std::round(u), 86400.0);
  clock.utcTimeText = TimeText(clock.utcSeconds, 0, "0");
  clock.utcDateText = CalendarDate(clock.utcJulianDate).text;
}

void StepPausedClock(ProgramClock& clock, double seconds) {
  clock.localSeconds += seconds;
  // Only one day is carried, so a step must not be longer than a day.
  if (clock.localSeconds >= 86400.0) {
    clock.localSeconds -= 86400.0;
    clock.localDate += 1.0;
  } else if (clock.localSeconds < 0.0) {
    clock.localSeconds += 86400.0;
    clock.localDate -= 1.0;
  }
  DeriveUtcFields(clock);
}

void ReadClock(ProgramClock& clock, platform::Clock& computerClock) {
  const platform::LocalInstant now = computerClock.Now();
  // The date step uses the day carry of the time step, so they go in this order.
  double s = std::floor(now.seconds + clock.offsetSeconds);
  double carry = std::trunc(s / 86400.0);
  s -= carry * 86400.0;
  // trunc rounds toward zero, so a negative time still needs a day borrowed: 01:00 with an offset
  // of -21600 s gives -18000, then 68400 (19:00) and a carry of -1.
  if (s < 0.0) {
    s += 86400.0;
    carry -= 1.0;
  }
  clock.dayCarry = static_cast<int>(carry);
  clock.localSeconds = s;
  clock.localDate = JulianDateOfDay(now.date.day, now.date.month, now.date.year) + clock.offsetWholeDays +
                    clock.dayCarry;
  DeriveUtcFields(clock);
}

std::string ZoneLabelFor(double utcOffsetHours, int daylightFlag) {
  struct Zone {
    double offset;
    const char* standard;
    const char* daylight;
  };
  static constexpr Zone kZones[] = {
      {-8, " PST", " PDT"}, {-7, " MST", " MDT"}, {-6, " CST", " CDT"},
      {-5, " EST", " EDT"}, {0, " GMT", " BST"},  {1, " CET", " CST"},
  };
  for (const auto& z : kZones) {
    // The offset compared is the standard one, without the daylight hour; an offset not in the
    // table ends as " LCL".
    if (utcOffsetHours == z.offset) return daylightFlag == 1 ? z.daylight : z.standard;
  }
  return " LCL";
}

void ApplyTimeZone(ProgramClock& clock, const Settings& settings) {
  clock.zoneOffsetSeconds = (settings.daylightFlag + settings.utcOffsetHours) * 3600.0;
  clock.zoneLabel = ZoneLabelFor(settings.utcOffsetHours, settings.daylightFlag);
}

void UpdateUtcLabel(Settings& settings, const std::string& typed) {
  bool g = false;
  bool u = false;
  for (char c : typed) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    g = g || upper == 'G';
    u = u || upper == 'U';
  }
  if (g) settings.utcLabel = " GMT";
  if (u) settings.utcLabel = " UTC";
}

void RefreshMissionTexts(MissionRecord& mission, const std::string& utcLabel, double epochJulianDate) {
  const CalendarDateResult epoch = CalendarDate(epochJulianDate);
  mission.epochDateText = epoch.text;
  mission.epochTimeText = TimeText(epoch.fractionOfDay * 86400.0) + utcLabel;
  // Without a launch time the epoch itself is the reference, read from epochUtcDate and
  // epochUtcSeconds, so those must be set before this runs.
  if (mission.launchTime > 0.0) {
    mission.epochMetSeconds = (epochJulianDate - mission.launchTime) * 86400.0;
    const CalendarDateResult launch = CalendarDate(mission.launchTime);
    mission.referenceDateText = launch.text;
    mission.referenceTimeText = TimeText(launch.fractionOfDay * 86400.0) + utcLabel;
  } else {
    mission.epochMetSeconds = 0.0;
    mission.referenceDateText = CalendarDate(mission.epochUtcDate).text;
    mission.referenceTimeText = TimeText(mission.epochUtcSeconds) + utcLabel;
  }
}

void EpochToLocal(MissionRecord& mission, const ProgramClock& clock, const std::string& utcLabel,
                  double epochJulianDate) {
  // Julian days begin at noon, so midnight falls on .5: for 2451545.25 this gives 2451544.5, and
  // the remaining 0.75 day is 64800 s, 18:00 UTC.
  mission.epochUtcDate = std::floor(epochJulianDate - 0.5) + 0.5;
  mission.epochUtcSeconds = (epochJulianDate - mission.epochUtcDate) * 86400.0;
  double localSeconds = mission.epochUtcSeconds + clock.zoneOffsetSeconds;
  double localDate = mission.epochUtcDate;
  if (localSeconds >= 86400.0) {
    localSeconds -= 86400.0;
    localDate += 1.0;
  } else if (localSeconds < 0.0) {
    localSeconds += 86400.0;
    localDate -= 1.0;
  }
  mission.epochLocalSeconds = localSeconds;
  mission.epochLocalDate = localDate;
  RefreshMissionTexts(mission, utcLabel, epochJulianDate);
}

}  // namespace kalviro::shell
