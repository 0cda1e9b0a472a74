#pragma once
// Decoding of line 1 and line 2 of a two-line element set into the current
// ElementSet, the modulo-10 line checksum, and the plausibility ("decay") signs
// the accept screen reports.

#include <string>
#include <string_view>

#include "elements/element_set.h"

namespace kalviro::elements {

// Sum modulo 10 over columns 1 .. length-1: digits count their value, "-" one,
// everything else nothing.
int LineChecksum(std::string_view line);
// Whether column 69 holds the digit LineChecksum gives.
bool ChecksumCorrect(std::string_view line);

// Two-digit year: 50 and above is 19yy, below 50 is 20yy.
int YearFromTwoDigits(int twoDigits);

// Each returns "failed" (true) and changes nothing when the line number in
// column 1 is wrong; otherwise decodes every field of its line into the set.
// Neither tests the length or the checksum; short lines read as if blank-padded.
bool ParseLine1(std::string_view line, ElementSet& set);
bool ParseLine2(std::string_view line, ElementSet& set);

// Decay signs shown on the accept screen and the start of tracking.
inline constexpr double kDecayMeanMotionRevPerDay = 16.2;
inline constexpr double kDecayAltitudeNm = 75.0;
inline constexpr const char* kMayHaveDecayedText = "Satellite may have decayed!";
inline constexpr const char* kFieldOverflowText = "Field overflow, check for decay!";
bool MayHaveDecayed(const ElementSet& set);     // mean motion above 16.2 rev/day
bool FieldOverflowed(const ElementSet& set);    // ndot2 holds the overflow marker +-1
bool BelowDecayAltitude(double altitudeNm);     // below 75 nautical miles

}  // namespace kalviro::elements
