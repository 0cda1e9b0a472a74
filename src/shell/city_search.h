#pragma once
// The dialogue that sets the home or second location: a search of the city
// file by part of a name, three built-in codes, or a city typed in by hand
// (and, if wanted, added to the city file).

namespace kalviro::core {
struct Program;
}

namespace kalviro::shell {

// Changes homeLocation or secondLocation (or neither). The caller recomputes
// the locations' derived values afterwards.
void SearchCity(core::Program& program);

}  // namespace kalviro::shell
