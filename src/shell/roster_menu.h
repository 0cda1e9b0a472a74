#pragma once
// The roster's maintenance menu (F6 of the main menu): the list of slots,
// editing a slot field by field, saving and reading configuration files, the
// choice of the PRIMARY and TARGET satellites, and clearing a range of slots.

#include <optional>
#include <string>

namespace kalviro::core {
struct Program;
}

namespace kalviro::shell {

void RosterMenu(core::Program& program);

// The list of slots 1..16 (page 0) or 17..32 (page 1) with the colour chart
// and the notes under it; secondPage asks for the second page after the first
// when a slot above 16 is in use. Afterwards the current element set is
// decoded again from text slot 0.
void ShowRosterList(core::Program& program, bool openOnSecondPage);

// One field typed key by key at the cursor: printable characters echoed in
// colour 10, BACKSPACE, ENTER ends; TAB or ESC gives nothing (leave the field
// unchanged); two-byte keys are ignored.
std::optional<std::string> ReadRosterField(core::Program& program);

// The PRIMARY catalogue number: the current satellite's, or from columns 3..7
// of text slot 0's line 1 before one is loaded; -1 when there is none.
long PrimaryCatalogueNumber(const core::Program& program);

// Saving (F2) and reading (F3) a configuration file.
void SaveConfigurationMenu(core::Program& program);
void ReadConfigurationMenu(core::Program& program);

// Whole days, rounded, from a line 1's epoch to a Julian date; nothing for a
// line without an element set.
std::optional<double> ElementAgeDays(const std::string& line1, double julianDate);

}  // namespace kalviro::shell
