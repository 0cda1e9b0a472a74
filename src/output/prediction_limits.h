#pragma once
// Which orbits pass predictions are made for.

namespace kalviro::output {

// Mean motion (rev/day) below which an orbit is near or above geosynchronous:
// it hardly passes at all, and the search is not meant for it.
inline constexpr double kLowestMeanMotion = 1.5;

}  // namespace kalviro::output
