#include "core/program_clock.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "common/calendar.h"
#include "platform/clock.h"

namespace kalviro::core {

namespace {

constexpr double kUnixEpochJulianDate = 2440587.5;

// A zone without a name of its own is shown by its offset: " UTC+5:45".
std::string OffsetLabel(double offsetSeconds) {
  const long minutes = std::lround(offsetSeconds / 60.0);
  if (minutes == 0) return " UTC";
  const long whole = std::labs(minutes);
  std::string label = std::string(" UTC") + (minutes < 0 ? "-" : "+") + std::to_string(whole / 60);
  if (whole % 60 != 0) label += ":" + common::TwoDigits(static_cast<int>(whole % 60));
  return label;
}

std::optional<platform::HostZone> HostZoneAtJulianDate(double utcJulianDate) {
  return platform::HostZoneAtUtc((utcJulianDate - kUnixEpochJulianDate) * 86400.0);
}

}  // namespace

// A host that names no zone keeps UTC.
ZoneInForce ZoneAtUtc(const common::ProgramClock& clock, double utcJulianDate) {
  if (!clock.hostZone) return {clock.fixedZoneOffsetSeconds, clock.fixedZoneLabel, 0};
  const std::optional<platform::HostZone> host = HostZoneAtJulianDate(utcJulianDate);
  if (!host) return {};
  const std::string label = host->abbreviation.empty() ? OffsetLabel(host->offsetSeconds) : " " + host->abbreviation;
  return {host->offsetSeconds, label, host->daylightFlag};
}

namespace {

void UseZoneAt(common::ProgramClock& clock, double utcJulianDate) {
  ZoneInForce zone = ZoneAtUtc(clock, utcJulianDate);
  clock.zoneOffsetSeconds = zone.offsetSeconds;
  clock.zoneLabel = std::move(zone.label);
  clock.zoneDaylightFlag = zone.daylightFlag;
}

// Before the clock was first read there is no instant to ask the host's
// rules about (they would answer for the year -4713); the first reading does.
void UseZoneAtLastReading(common::ProgramClock& clock) {
  if (clock.hostZone && clock.utcJulianDate == 0.0) return;
  UseZoneAt(clock, clock.utcJulianDate);
}

// Local seconds brought back into the day, moving the local date with them.
void CarryLocalDay(common::ProgramClock& clock) { common::CarryIntoDay(clock.localSeconds, clock.localDate); }

double JulianDateOf(const platform::LocalInstant& instant) {
  return common::JulianDateOfDay(instant.date.day, instant.date.month, instant.date.year) + instant.seconds / 86400.0;
}

}  // namespace

std::optional<platform::HostZone> HostZoneAtProgramTime(const common::ProgramClock& clock) {
  return HostZoneAtJulianDate(clock.utcJulianDate);
}

platform::LocalInstant ComputerClockReadingFor(const common::ProgramClock& clock, double localDate, double localSeconds) {
  // Two passes find the offset in force at the UTC instant itself, also where
  // summer time begins or ends between the local and the UTC reading.
  const double local = localDate + localSeconds / 86400.0;
  double offset = ZoneAtUtc(clock, local).offsetSeconds;
  offset = ZoneAtUtc(clock, local - offset / 86400.0).offsetSeconds;
  common::ProgramClock utc;
  utc.localDate = localDate;
  utc.localSeconds = localSeconds - offset;
  CarryLocalDay(utc);
  const common::CalendarDateResult d = common::CalendarDate(utc.localDate);
  return {{d.year, d.month, d.day}, utc.localSeconds};
}

void SplitOffset(common::ProgramClock& clock) {
  clock.offsetWholeDays = std::trunc(clock.simulatedOffsetDays);
  clock.offsetSeconds = (clock.simulatedOffsetDays - clock.offsetWholeDays) * 86400.0;
  clock.clockKindLabel = clock.simulatedOffsetDays == 0.0 ? "Current" : "Simulated";
}

void DeriveUtcFields(common::ProgramClock& clock) {
  const double s = clock.localSeconds;
  const int hours = static_cast<int>(s / 3600.0);
  const int minutes = static_cast<int>((s - 3600.0 * hours) / 60.0);
  const int seconds = static_cast<int>(s - 3600.0 * hours - 60.0 * minutes);
  clock.localSecondOfMinute = seconds;
  clock.localTimeText = common::TwoDigits(hours) + ":" + common::TwoDigits(minutes) + ":" + common::TwoDigits(seconds);
  clock.localDateText = common::CalendarDate(clock.localDate).text;

  const double u = clock.localSeconds - clock.zoneOffsetSeconds;
  clock.utcJulianDate = u / 86400.0 + clock.localDate;
  clock.utcSeconds = std::fmod(std::round(u), 86400.0);
  clock.utcTimeText = common::TimeText(clock.utcSeconds, 0, "0");
  clock.utcDateText = common::CalendarDate(clock.utcJulianDate).text;
}

void StepPausedClock(common::ProgramClock& clock, double seconds) {
  const double offsetBefore = clock.zoneOffsetSeconds;
  clock.localSeconds += seconds;
  CarryLocalDay(clock);
  if (clock.hostZone) {
    // The step is one of UTC; summer time may begin or end on the way.
    UseZoneAt(clock, clock.localDate + (clock.localSeconds - offsetBefore) / 86400.0);
    clock.localSeconds += clock.zoneOffsetSeconds - offsetBefore;
    CarryLocalDay(clock);
  }
  DeriveUtcFields(clock);
}

void ReadClock(common::ProgramClock& clock, platform::Clock& computerClock) {
  platform::LocalInstant now = computerClock.Now();
  if (!computerClock.ReadsLocalTime() || clock.hostZone) {
    // The program's instant is the computer's UTC plus the simulated offset;
    // the zone in force then turns the computer's clock into local time.
    double toUtcSeconds = 0.0;
    if (computerClock.ReadsLocalTime()) {
      if (!clock.localClockZoneOffsetSeconds) {
        const std::optional<platform::HostZone> host = platform::HostZoneAt(now);
        clock.localClockZoneOffsetSeconds = host ? host->offsetSeconds : 0.0;
      }
      toUtcSeconds = -*clock.localClockZoneOffsetSeconds;
    }
    UseZoneAt(clock, JulianDateOf(now) + toUtcSeconds / 86400.0 + clock.simulatedOffsetDays);
    now.seconds += toUtcSeconds + clock.zoneOffsetSeconds;
  } else {
    // A local clock in a fixed zone: the computer's reading is local time as it stands.
    UseZoneAt(clock, 0.0);
  }
  // The date step uses the day carry of the time step, so they go in this order.
  double s = std::floor(now.seconds + clock.offsetSeconds);
  double carry = std::trunc(s / 86400.0);
  s -= carry * 86400.0;
  if (s < 0.0) {
    s += 86400.0;
    carry -= 1.0;
  }
  clock.dayCarry = static_cast<int>(carry);
  clock.localSeconds = s;
  clock.localDate = common::JulianDateOfDay(now.date.day, now.date.month, now.date.year) + clock.offsetWholeDays +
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
    if (utcOffsetHours == z.offset) return daylightFlag == 1 ? z.daylight : z.standard;
  }
  return " LCL";
}

std::string LocalZoneLabel(const common::ProgramClock& clock, std::size_t width) {
  return clock.hostZone ? FittedZoneLabel(clock.zoneLabel, width) : clock.zoneLabel;
}

std::string FittedZoneLabel(std::string label, std::size_t width) {
  if (label.size() > width && label.rfind(" UTC", 0) == 0 && label.size() > 4) label.erase(1, 3);
  if (label.size() > width) label = " LCL";
  // Padded, so that a shorter name (CET after CEST) leaves nothing of the longer.
  if (label.size() < width) label.resize(width, ' ');
  return label;
}

void ApplyTimeZone(common::ProgramClock& clock, const common::Settings& settings) {
  clock.hostZone = settings.hostZone;
  clock.localClockZoneOffsetSeconds.reset();
  clock.fixedZoneOffsetSeconds = (settings.daylightFlag + settings.utcOffsetHours) * 3600.0;
  clock.fixedZoneLabel = ZoneLabelFor(settings.utcOffsetHours, settings.daylightFlag);
  UseZoneAtLastReading(clock);
}

void UseHostZone(common::ProgramClock& clock) {
  clock.hostZone = true;
  clock.localClockZoneOffsetSeconds.reset();
  UseZoneAtLastReading(clock);
}

void UpdateUtcLabel(common::Settings& settings, const std::string& typed) {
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

void RefreshMissionTexts(common::MissionRecord& mission, const std::string& utcLabel, double epochJulianDate) {
  const common::CalendarDateResult epoch = common::CalendarDate(epochJulianDate);
  mission.epochDateText = epoch.text;
  mission.epochTimeText = common::TimeText(epoch.fractionOfDay * 86400.0) + utcLabel;
  if (mission.launchTime > 0.0) {
    mission.epochMetSeconds = (epochJulianDate - mission.launchTime) * 86400.0;
    const common::CalendarDateResult launch = common::CalendarDate(mission.launchTime);
    mission.referenceDateText = launch.text;
    mission.referenceTimeText = common::TimeText(launch.fractionOfDay * 86400.0) + utcLabel;
  } else {
    mission.epochMetSeconds = 0.0;
    mission.referenceDateText = common::CalendarDate(mission.epochUtcDate).text;
    mission.referenceTimeText = common::TimeText(mission.epochUtcSeconds) + utcLabel;
  }
}

void EpochToLocal(common::MissionRecord& mission, const common::ProgramClock& clock, const std::string& utcLabel,
                  double epochJulianDate) {
  mission.epochUtcDate = std::floor(epochJulianDate - 0.5) + 0.5;
  mission.epochUtcSeconds = (epochJulianDate - mission.epochUtcDate) * 86400.0;
  // The zone in force at the epoch, which with the host's rules need not be today's.
  double localSeconds = mission.epochUtcSeconds + ZoneAtUtc(clock, epochJulianDate).offsetSeconds;
  double localDate = mission.epochUtcDate;
  common::CarryIntoDay(localSeconds, localDate);
  mission.epochLocalSeconds = localSeconds;
  mission.epochLocalDate = localDate;
  RefreshMissionTexts(mission, utcLabel, epochJulianDate);
}

}  // namespace kalviro::core
