#pragma once
// Printing into the panel: a text that would run past column 80 is cut there
// (it never wraps into the map) and a row off the screen prints nothing.

#include "common/colour_role.h"
#include <string>
#include <string_view>

namespace kalviro::common {
struct ColourRoles;
}

namespace kalviro::core {
struct Program;
}

namespace kalviro::platform {
class Screen;
}

namespace kalviro::display {

// The screen and the colours its roles show as: every coloured panel line
// needs both and nothing else of the program.
struct PanelPen {
  platform::Screen& screen;
  common::ColourRoles& colours;
};
PanelPen PenOf(core::Program& program);

void PanelText(const PanelPen& pen, int row, int column, common::ColourRole role, std::string_view utf8);
// The same in the colour that is already set (after CountdownText chose it).
void PanelTextInCurrentColour(platform::Screen& screen, int row, int column, std::string_view utf8);

}  // namespace kalviro::display

namespace kalviro::display {
// The text cut or padded with blanks to the width.
std::string FitText(std::string_view text, std::size_t width);
}  // namespace kalviro::display
