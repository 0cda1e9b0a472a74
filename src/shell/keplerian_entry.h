#pragma once
// The main menu's conversion of hand-entered Keplerian elements into a
// two-line set: the entry, the echo, the built lines and the file they go to.

#include "elements/two_line_writer.h"

namespace kalviro::shell {
struct Program;
}

namespace kalviro::elements {

// The whole menu action.
void ConvertKeplerian(shell::Program& program);
// The dialogue, one prompt a field; showIntro adds the introductory text.
KeplerianRecord EnterKeplerian(shell::Program& program, bool showIntro);
// The entered values, one line each.
void ShowKeplerian(shell::Program& program, const KeplerianRecord& record);

// The exponent form of the last two prompts: "12345-4" is 0.12345e-4; empty 0.
double ExponentEntry(const std::string& text);

}  // namespace kalviro::elements
