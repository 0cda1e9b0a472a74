/*
 * Turns the text of script arguments into checked values, and computed values back into text.
 * Option strings are collected first and converted afterwards by the Parse functions, which report
 * bad input by returning false. Times travel as an Instant, a day's Julian date plus seconds,
 * because a single Julian date in a double resolves only about 40 microseconds; SecondsSinceEpoch
 * and InstantAfter convert between that pair and the propagator's time scale. The writers fill a
 * caller's buffer and return the end of the text, and the Append and string forms wrap them.
 */
#include "orbit/script_arguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/calendar.h"

namespace kalviro::orbit {

namespace {
constexpr double kSecondsPerDay = 86400.0;
}  // namespace

// Values gather under their option's name in the order given. A value that check refuses is
// already stored when reading stops, so values should be used only after ok. Without a check,
// error must come in empty, since any text in it stops the reading at the first option.
ScriptOptionsRead ReadScriptOptions(std::span<const common::OptionSpec> table, const std::vector<std::string>& args,
                                    ScriptOptionValues& values, std::string& error, const ScriptValueCheck& check) {
  bool help = false;
  const auto onOption = [&](const common::OptionSpec& option, const std::string& value) {
    // The assignment sets help and its negation returns false, which stops the parser; the flag
    // later tells this stop from one caused by a refused value.
    if (option.name == "--help") return !(help = true);
    if (check) error = check(option.name, value);
    values[std::string(option.name)].push_back(value);
    return error.empty();
  };
  const common::OptionParseResult parsed = common::ParseOptions(table, args, onOption);
  switch (parsed.outcome) {
    case common::OptionParse::done:
      return ScriptOptionsRead::ok;
    case common::OptionParse::stopped:
      return help ? ScriptOptionsRead::help : ScriptOptionsRead::bad;
    case common::OptionParse::unknownOption:
      error = "unknown argument '" + parsed.word + "'";
      break;
    case common::OptionParse::missingValue:
      error = parsed.word + " needs a value";
      break;
    case common::OptionParse::repeated:
      error = parsed.word + " given twice";
      break;
  }
  return ScriptOptionsRead::bad;
}

std::string ScriptCommandHelp(std::string_view usage, std::span<const common::OptionSpec> table) {
  constexpr std::size_t kHelpColumn = 28;
  return std::string(usage) + "\n\n" + common::OptionHelpLines(table, kHelpColumn);
}

// The whole text must be one finite number: "12km" fails because characters are left over, and
// "inf" and "nan" fail the isfinite test although from_chars reads them. On failure value may
// already have been changed.
bool ParseNumber(std::string_view text, double& value) {
  if (text.empty()) return false;
  // from_chars takes a minus sign but no plus sign.
  if (text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool ParseInteger(std::string_view text, long long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Reads "YYYY-MM-DD HH:MM:SS" with an optional fraction of a second. The length test comes first
// because the separators and fields are then read at fixed positions. instant is written only once
// everything has passed, so a failure leaves it as it was.
bool ParseStart(const std::string& text, Instant& instant) {
  if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return false;
  long long year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0.0;
  const std::string_view t = text;
  if (!ParseInteger(t.substr(0, 4), year) || !ParseInteger(t.substr(5, 2), month) ||
      !ParseInteger(t.substr(8, 2), day) || !ParseInteger(t.substr(11, 2), hour) ||
      !ParseInteger(t.substr(14, 2), minute) || !ParseNumber(t.substr(17), second) || t[17] == '-' || t[17] == '+')
    return false;
  static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 1583 is the first full year of the Gregorian calendar. The month has to be checked here,
  // before it indexes kDaysInMonth, and a leap second written as 60 is refused.
  if (year < 1583 || month < 1 || month > 12 || hour > 23 || minute > 59 || second < 0.0 || second >= 60.0)
    return false;
  const int days = kDaysInMonth[month - 1] + (month == 2 && common::IsLeapYear(static_cast<int>(year)) ? 1 : 0);
  if (day < 1 || day > days) return false;
  instant.dayJulianDate = common::JulianDateOfDay(static_cast<int>(day), static_cast<int>(month), static_cast<int>(year));
  // 06:30:15.5 gives 21600 + 1800 + 15.5 = 23415.5.
  instant.seconds = static_cast<double>(hour * 3600 + minute * 60) + second;
  return true;
}

// Expects latitude, longitude and elevation with exactly two commas and no spaces: a third comma
// ends up in the elevation text, where ParseNumber refuses it. observer changes only on success.
bool ParseObserver(const std::string& text, ObserverGeometry& observer) {
  const auto comma1 = text.find(',');
  const auto comma2 = comma1 == std::string::npos ? std::string::npos : text.find(',', comma1 + 1);
  if (comma2 == std::string::npos) return false;
  double lat = 0.0, lon = 0.0, elevation = 0.0;
  const std::string_view t = text;
  if (!ParseNumber(t.substr(0, comma1), lat) || !ParseNumber(t.substr(comma1 + 1, comma2 - comma1 - 1), lon) ||
      !ParseNumber(t.substr(comma2 + 1), elevation))
    return false;
  // Below the Dead Sea shore to above any aircraft: anything else is a typing error.
  if (lat < -90.0 || lat > 90.0 || lon < -360.0 || lon > 360.0 || elevation < -1000.0 || elevation > 100000.0)
    return false;
  observer = ObserverGeometryFor(lat, lon, elevation);
  return true;
}

// The time of day comes from the fraction of epochDay, which has fewer digits before the point
// than the Julian date and so keeps more after it. Rounding to a whole number plus 0.5 puts the
// day exactly on midnight: 2460409.75 with epochDay 100.25 gives day 2460409.5 and 21600 s.
Instant EpochInstant(const elements::ElementSet& set) {
  const double fraction_d = set.epochDay - std::floor(set.epochDay);
  return {std::round(set.epochJulianDate - fraction_d - 0.5) + 0.5, fraction_d * kSecondsPerDay};
}

// Days and seconds are subtracted separately so that the large day numbers cancel before they can
// cost precision: from 86000 s on one day to 100 s on the next is 86400 - 85900 = 500 s.
double SecondsSinceEpoch(const Instant& epoch, const Instant& instant) {
  return (instant.dayJulianDate - epoch.dayJulianDate) * kSecondsPerDay + (instant.seconds - epoch.seconds);
}

// The seconds may come out negative or beyond one day; UtcTextWriter::Write moves the surplus into
// the date.
Instant InstantAfter(const Instant& epoch, double secondsSinceEpoch) {
  return {epoch.dayJulianDate, epoch.seconds + secondsSinceEpoch};
}

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
// Ends at 10^19, the largest power of ten that 64 bits hold.
constexpr std::uint64_t kWholePowersOfTen[] = {1ULL,
                                               10ULL,
                                               100ULL,
                                               1000ULL,
                                               10000ULL,
                                               100000ULL,
                                               1000000ULL,
                                               10000000ULL,
                                               100000000ULL,
                                               1000000000ULL,
                                               10000000000ULL,
                                               100000000000ULL,
                                               1000000000000ULL,
                                               10000000000000ULL,
                                               100000000000000ULL,
                                               1000000000000000ULL,
                                               10000000000000000ULL,
                                               100000000000000000ULL,
                                               1000000000000000000ULL,
                                               10000000000000000000ULL};
// Must not exceed the last index of kPowersOfTen.
constexpr int kFastDecimals = 9;
// Below this the whole part and the scaled fraction are exact in a double.
constexpr double kFastLimit = 9007199254740992.0;  // 2^53

// "00" to "99": digits are written two at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// n < 10^digits in decimal at p, exactly digits digits (zeros in front).
char* WritePadded(char* p, std::uint64_t n, int digits) {
  char* const end = p + digits;
  char* q = end;
  for (; digits >= 2; digits -= 2) {
    // Pairs are filled in from the right: 7 in three digits writes "07", then the single '0' in
    // front.
    q -= 2;
    std::memcpy(q, kDigitPairs + 2 * (n % 100), 2);
    n /= 100;
  }
  if (digits == 1) *--q = static_cast<char>('0' + n);
  return end;
}

// n in decimal at p, no zeros in front.
char* WriteWhole(char* p, std::uint64_t n) {
  // Starting at one digit makes zero come out as "0"; the limit of 20 keeps the index inside the
  // table.
  int digits = 1;
  while (digits < 20 && n >= kWholePowersOfTen[digits]) ++digits;
  return WritePadded(p, n, digits);
}

// printf's text at p, which has room for room characters (and the end of a
// string), "-0.000" without its sign.
char* WritePrintf(char* p, std::size_t room, double value, int decimals) {
  const int n = std::snprintf(p, room + 1, "%.*f", decimals, value);
  if (n < 0) return p;
  // snprintf returns the length the full text would have had, so a text that was cut must be
  // limited to room.
  std::size_t length = std::min(static_cast<std::size_t>(n), room);
  const std::string_view text(p, length);
  // Only a text made up of minus, zeros and point loses its sign; "-0.001" and "-inf" keep theirs.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string_view::npos) {
    std::memmove(p, p + 1, --length);
  }
  return p + length;
}

}  // namespace

// Writes no terminating zero on the fast path, so only the returned end marks the length. Decimals
// outside 0 to 9 are brought into that range.
char* WriteFixedText(char* p, double value, int decimals) {
  decimals = std::clamp(decimals, 0, kFastDecimals);
  const double magnitude = std::fabs(value);
  // Written as a negation so that NaN, which fails every comparison, goes to printf along with
  // infinities and huge values.
  if (!(magnitude < kFastLimit)) return WritePrintf(p, kFixedTextMaxChars - 1, value, decimals);
  // The whole part and the fraction split exactly; the fraction times a power
  // of ten is then off by less than 1e-7, so only a scaled fraction within
  // 1e-6 of a half can round differently from printf's exact rounding: those
  // few take printf.
  // Both parts are below 2^53 and not negative: the conversion to an integer
  // is their floor (and one instruction, where the library's floor is a call).
  auto wholeDigits = static_cast<std::uint64_t>(magnitude);
  const double scaled = (magnitude - static_cast<double>(wholeDigits)) * kPowersOfTen[decimals];
  auto fractionDigits = static_cast<std::uint64_t>(scaled);
  const double rest = scaled - static_cast<double>(fractionDigits);
  if (std::fabs(rest - 0.5) < 1e-6) return WritePrintf(p, kFixedTextMaxChars - 1, value, decimals);
  if (rest > 0.5) ++fractionDigits;
  const std::uint64_t carry = kWholePowersOfTen[decimals];
  // Rounding can fill the fraction: 2.9996 with three decimals scales to 999.6, rounds to 1000 and
  // becomes 3.000. With no decimals carry is 1, so 2.7 becomes 3 the same way.
  if (fractionDigits >= carry) {
    fractionDigits -= carry;
    ++wholeDigits;
  }
  // Tested after rounding, so -0.0004 with three decimals prints as 0.000.
  if (std::signbit(value) && (wholeDigits != 0 || fractionDigits != 0)) *p++ = '-';
  p = WriteWhole(p, wholeDigits);
  if (decimals == 0) return p;
  *p++ = '.';
  return WritePadded(p, fractionDigits, decimals);
}

void AppendFixedText(std::string& out, double value, int decimals) {
  // WriteFixedText would clamp these counts, so they go straight to printf, which takes a negative
  // precision as its default of six. Text beyond 399 characters is cut.
  if (decimals < 0 || decimals > kFastDecimals) {
    char buffer[400];
    out.append(buffer, WritePrintf(buffer, sizeof buffer - 1, value, decimals));
    return;
  }
  char buffer[kFixedTextMaxChars];
  out.append(buffer, WriteFixedText(buffer, value, decimals));
}

std::string FixedText(double value, int decimals) {
  std::string text;
  AppendFixedText(text, value, decimals);
  return text;
}

// Rounds the time of day once, as a whole number of the smallest printed unit, and splits that
// into fields, so no field can show 60. The date text is kept between calls and rebuilt only when
// the day changes, which makes one writer worth reusing for a series of times.
char* UtcTextWriter::Write(char* p, const Instant& instant, int decimals) {
  decimals = std::clamp(decimals, 0, kFastDecimals);
  const auto scale = static_cast<long long>(kWholePowersOfTen[decimals]);
  const long long perDay = 86400LL * scale;
  // floor, not truncation, lets negative seconds fall into the day before: -10 s becomes day -1
  // and 86390 s.
  const double days = std::floor(instant.seconds / kSecondsPerDay);
  long long units = std::llround((instant.seconds - days * kSecondsPerDay) * static_cast<double>(scale));
  double day = instant.dayJulianDate + days;
  // 86399.9996 s with three decimals rounds to 86400000 units, a full day, and is written as
  // 00:00:00.000 of the next date.
  if (units >= perDay) {
    units -= perDay;
    day += 1.0;
  }
  const long long wholeSeconds = units / scale;
  if (day != day_) {
    const auto date = common::CalendarDate(day);
    char* d = date_;
    // WritePadded needs a year that fits four digits; others take snprintf, whose result is
    // clamped because it may be negative or longer than date_.
    if (date.year < 0 || date.year > 9999) {
      const int n = std::snprintf(d, sizeof date_, "%04d-%02d-%02d ", date.year, date.month, date.day);
      d += std::clamp(n, 0, static_cast<int>(sizeof date_) - 1);
    } else {
      d = WritePadded(d, static_cast<std::uint64_t>(date.year), 4);
      *d++ = '-';
      d = WritePadded(d, static_cast<std::uint64_t>(date.month), 2);
      *d++ = '-';
      d = WritePadded(d, static_cast<std::uint64_t>(date.day), 2);
      *d++ = ' ';
    }
    day_ = day;
    dateChars_ = static_cast<std::size_t>(d - date_);
  }
  std::memcpy(p, date_, dateChars_);
  p += dateChars_;
  p = WritePadded(p, static_cast<std::uint64_t>(wholeSeconds / 3600), 2);
  *p++ = ':';
  p = WritePadded(p, static_cast<std::uint64_t>(wholeSeconds / 60 % 60), 2);
  *p++ = ':';
  p = WritePadded(p, static_cast<std::uint64_t>(wholeSeconds % 60), 2);
  if (decimals == 0) return p;
  *p++ = '.';
  return WritePadded(p, static_cast<std::uint64_t>(units % scale), decimals);
}

void AppendUtcText(std::string& out, const Instant& instant, int decimals) {
  char buffer[kUtcTextMaxChars];
  out.append(buffer, UtcTextWriter().Write(buffer, instant, decimals));
}

std::string UtcText(const Instant& instant, int decimals) {
  std::string text;
  AppendUtcText(text, instant, decimals);
  return text;
}

const char* FailureText(PropagateResult result) {
  switch (result) {
    case PropagateResult::decayed: return "orbit decayed";
    case PropagateResult::timeOutOfRange: return "time out of range";
    case PropagateResult::unusableElements: return "unusable elements";
    case PropagateResult::ok: break;
  }
  return "no failure";
}

}  // namespace kalviro::orbit
