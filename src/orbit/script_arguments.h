#pragma once
// What the commands for scripts ("kalviro ephemeris", "kalviro passes") read
// from their arguments and how they write times: UTC instants as
// "YYYY-MM-DD HH:MM:SS", observers as LAT,LON,ELEV_M, plain numbers.

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/option_table.h"
#include "elements/element_set.h"
#include "orbit/earth_shape.h"
#include "orbit/sgp4.h"

namespace kalviro::orbit {

// A UTC instant as a day and the seconds into it, so that no sub-millisecond
// is lost in a Julian date near 2.5 million.
struct Instant {
  double dayJulianDate = 0.0;  // 0 h UTC of the day
  double seconds = 0.0;        // since 0 h, may run past one day
};

// The options of a command line read by a command's table: each option's
// values in the order given ("" for a switch).
using ScriptOptionValues = std::map<std::string, std::vector<std::string>, std::less<>>;
enum class ScriptOptionsRead { ok, help, bad };
// A value that is wrong at once ("" when it is not): checked where it stands.
using ScriptValueCheck = std::function<std::string(std::string_view option, const std::string& value)>;
// Complaints for the commands alike: "unknown argument '--x'", "--tle needs a
// value", "--tle given twice", or the check's. "--help" ends the reading.
ScriptOptionsRead ReadScriptOptions(std::span<const common::OptionSpec> table, const std::vector<std::string>& args,
                                    ScriptOptionValues& values, std::string& error, const ScriptValueCheck& check = {});
// "--help" of a command: its usage line, then the table's options.
std::string ScriptCommandHelp(std::string_view usage, std::span<const common::OptionSpec> table);

// A whole text that reads as a finite number ("+" allowed).
bool ParseNumber(std::string_view text, double& value);
bool ParseInteger(std::string_view text, long long& value);
// "YYYY-MM-DD HH:MM:SS" with an optional fraction of the second, UTC.
bool ParseStart(const std::string& text, Instant& instant);
// "LAT,LON,ELEV_M": degrees north, degrees east, metres.
bool ParseObserver(const std::string& text, ObserverGeometry& observer);

// The epoch of a set as a day and seconds, and the seconds since the epoch of
// an instant.
Instant EpochInstant(const elements::ElementSet& set);
double SecondsSinceEpoch(const Instant& epoch, const Instant& instant);
// The instant secondsSinceEpoch after the epoch.
Instant InstantAfter(const Instant& epoch, double secondsSinceEpoch);

// "YYYY-MM-DD HH:MM:SS" followed by the given number of decimals of the second
// (0: none), rounded.
std::string UtcText(const Instant& instant, int decimals);
void AppendUtcText(std::string& out, const Instant& instant, int decimals);

// The most characters WriteUtcText writes.
inline constexpr std::size_t kUtcTextMaxChars = 64;

// The same text written at p, for writers of millions of rows: the date of the
// last day written is kept, since consecutive rows mostly share it. Returns
// the end of the text.
class UtcTextWriter {
 public:
  char* Write(char* p, const Instant& instant, int decimals);

 private:
  double day_ = std::numeric_limits<double>::quiet_NaN();  // equal to no day
  char date_[48] = {};
  std::size_t dateChars_ = 0;
};

// A number with a fixed count of decimals, never "-0.00": the text printf's
// "%.*f" gives (rounded to the nearest, halves to even), made without printf
// for up to 9 decimals, since scripts ask for millions of them.
std::string FixedText(double value, int decimals);
void AppendFixedText(std::string& out, double value, int decimals);
// The most characters WriteFixedText writes: the largest double has 309
// digits before the point.
inline constexpr std::size_t kFixedTextMaxChars = 330;
// The same text written at p, which has room for kFixedTextMaxChars, with 0
// to 9 decimals (fewer or more are taken as 0 or 9). Returns the end of the text.
char* WriteFixedText(char* p, double value, int decimals);
// Why the model could not compute an orbit, in a few words.
const char* FailureText(PropagateResult result);

}  // namespace kalviro::orbit
