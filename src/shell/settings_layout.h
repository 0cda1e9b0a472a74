#pragma once
// The layout of the settings file as one table: every line with its fields,
// each field with how it is read, how it is written and the record it binds.
// The reader and the writer both run from the table, so a new setting is one
// entry (an added setting: a named line of its own after the element sets).

#include <string>
#include <string_view>

#include "core/program.h"

namespace kalviro::shell {

// Thrown while reading when the text ends early, its version is too old or a
// roster count is out of range: the caller then applies the defaults.
struct Unreadable {};

// Reads every field of the table from the text into the program's records.
// Named lines after the element sets are read as far as they go: a broken one
// costs only its own setting, and a name not in the table skips its line.
// Gives the file's version (without its read-only sign).
int ReadSettingsLayout(core::Program& program, std::string_view text);
// The table's lines for the program's current records, each ending in CR LF.
std::string SettingsLayoutText(core::Program& program);

}  // namespace kalviro::shell
