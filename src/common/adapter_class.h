#pragma once
// The class of graphics adapter the program draws for.

namespace kalviro::common {

enum class Adapter : int { kCga = 1, kEga = 2, kVga = 3, kHercules = 4 };

// EGA and VGA show sixteen colours; CGA and Hercules two.
constexpr bool IsColourAdapter(Adapter a) { return a == Adapter::kEga || a == Adapter::kVga; }
// CGA and Hercules are slow to draw and blink the satellite icon by default.
constexpr bool IsTwoColourAdapter(Adapter a) { return !IsColourAdapter(a); }

}  // namespace kalviro::common
