#pragma once
// The main menu's conversion of hand-entered Keplerian elements into a
// two-line set: the entry, the echo, the built lines and the file they go to.

#include "elements/two_line_writer.h"

namespace kalviro::core {
struct Program;
}

namespace kalviro::shell {

// The whole menu action.
void ConvertKeplerian(core::Program& program);
// The dialogue, one prompt a field; showIntro adds the introductory text.
elements::KeplerianRecord EnterKeplerian(core::Program& program, bool showIntro);
// The entered values, one line each.
void ShowKeplerian(core::Program& program, const elements::KeplerianRecord& record);

// The exponent form of the last two prompts: "12345-4" is 0.12345e-4; empty 0.
double ExponentEntry(const std::string& text);

}  // namespace kalviro::shell
