#pragma once
// The display keys that tune the frequency block while the frequency mode is
// on: Up and Down by 0.0001, PgUp and PgDn by 0.001 (repeating while the key
// comes again within half a second), Home back to the preset pair, End nothing.

#include <optional>
#include <string>

#include "display/key_commands.h"

namespace kalviro::display {

// The outcome for a tuning key, or nothing for the other keys (and while the
// frequency mode is off).
std::optional<KeyOutcome> FrequencyKey(core::Program& program, const std::string& key);

}  // namespace kalviro::display
