#pragma once
// The number at the start of a text, the way the element formats are read:
// leading blanks skipped, then a sign, digits, a decimal point and an exponent
// ("E" or "D"), stopping at the first character that cannot continue a number.
// A text without a number, or one whose value does not fit a double, reads as 0.

#include <string_view>

namespace kalviro::elements {

double LeadingNumber(std::string_view text);

}  // namespace kalviro::elements
