#pragma once
// The roster as text: the slot line of the settings and configuration files,
// and the satellite configuration file (".SCF") that saves and restores a
// whole roster with its element sets.

#include <array>
#include <string>
#include <string_view>

#include "common/record_reader.h"
#include "common/settings.h"
#include "roster/roster_slot.h"

namespace kalviro::roster {

using ElementTexts = std::array<common::ElementSetText, common::kElementSlots>;

// Widths of an element set's name and lines as the files hold them.
inline constexpr std::size_t kElementNameWidth = 15;
inline constexpr std::size_t kElementLineWidth = 69;
// How a slot line writes its sub-point and attributes.
inline constexpr char kSubLatitudePicture[] = "###.#####";
inline constexpr char kSubLongitudePicture[] = "####.#####";
inline constexpr char kAttributesPicture[] = "#####";
inline constexpr std::size_t kAbbreviationWidth = 5;

// 21639,"TDRW ",  0.00000,-174.14000,10010
std::string RosterSlotLine(const RosterSlot& slot);
// The five fields of a slot line; false when the text ends first.
bool ReadRosterSlot(common::RecordReader& in, RosterSlot& slot);

// The count, the slot lines 1..count, then name, line 1 and line 2 of text
// slots 0..count+1, each quoted at its full width; lines end in CR LF.
std::string ConfigurationFileText(const Roster& roster, const ElementTexts& texts);
// Reads a configuration file's text: slots 1..count and text slots 2..count+1
// (text slots 0 and 1 are skipped: the current satellite stays), the other
// slots cleared. False, with roster and texts untouched, when the text is
// truncated or not such a file (a count outside 0..32, a field missing).
bool ReadConfigurationFile(std::string_view text, Roster& roster, ElementTexts& texts);

// Fixed-width text: cut or blank-filled.
std::string FixedText(std::string_view text, std::size_t width);

}  // namespace kalviro::roster
