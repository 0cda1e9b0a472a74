#pragma once
// The editor of the three user map colours (local station, isocontours,
// tracking stations), stored packed in userMapColours.

#include <string_view>

#include "core/program.h"

namespace kalviro::shell {

void MapColourEditor(core::Program& program);

// An answer to a colour prompt: empty keeps the colour; otherwise the value
// rounded, with 0 or less and above 15 giving 7.
int ColourAnswer(std::string_view answer, int current);

}  // namespace kalviro::shell
