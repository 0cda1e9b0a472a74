#pragma once
// Printing into the panel: a text that would run past column 80 is cut there
// (it never wraps into the map) and a row off the screen prints nothing.

#include "common/colour_role.h"
#include <string>
#include <string_view>

namespace kalviro::core {
struct Program;
}

namespace kalviro::display {

void PanelText(core::Program& program, int row, int column, common::ColourRole role, std::string_view utf8);
// The same in the colour that is already set (after CountdownText chose it).
void PanelTextInCurrentColour(core::Program& program, int row, int column, std::string_view utf8);

}  // namespace kalviro::display

namespace kalviro::display {
// The text cut or padded with blanks to the width.
std::string FitText(std::string_view text, std::size_t width);
}  // namespace kalviro::display
