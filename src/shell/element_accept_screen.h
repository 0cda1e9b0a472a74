#pragma once
// The accept screen of the element-file dialogue: every decoded field of the
// offered set, its place in the file, and the checksum and decay notes.

#include <string>

#include "elements/element_set.h"
#include "core/program.h"

namespace kalviro::shell {

struct OfferedSet {
  std::string headingLine;  // "" when the file had none before the set
  std::string fileName;
  int recordNumber = 0;
  int setResult = 0;
};

// Draws the screen and waits for the answer: true for ENTER (accept).
bool AcceptOfferedSet(core::Program& program, const elements::ElementSet& set, const OfferedSet& offered);

// The epoch's calendar line: "20 JAN 2018 @ 21:33:14.841 UTC".
std::string EpochCalendarText(const elements::ElementSet& set);

}  // namespace kalviro::shell
