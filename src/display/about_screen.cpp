#include "display/about_screen.h"

#include <string>

#include "core/console.h"
#include "core/program.h"

namespace kalviro::display {

void ShowAboutScreen(shell::Program& program) {
  shell::ClearScreen(program);
  shell::ShowHeader(program, shell::kMenuClockRow);
  // This project's own facts take the place of a maker's name and address.
  struct Line {
    int row;
    ColourRole role;
    std::string text;
  };
  const Line lines[] = {
      {14, ColourRole::kYellow, "Kalviro " + std::to_string(shell::kVersion) + " - satellite and space shuttle tracker"},
      {15, ColourRole::kYellow, "Free software under the MIT licence"},
      {16, ColourRole::kYellow, "Bundled maps, cities and stations: see data/README.md"},
      {20, ColourRole::kLightGreen, "Fresh element sets:  kalviro update"},
      {22, ColourRole::kGreen, "The update command fetches current 2-line element sets; the bundled"},
      {23, ColourRole::kGreen, "TLE.TXT is a sample from January 2018. Read either with F2."},
  };
  for (const auto& line : lines) {
    shell::UseRole(program, line.role);
    shell::CentreText(program, line.text, line.row);
  }
  std::string rule;
  for (int i = 0; i < 33; ++i) rule += "─";
  shell::UseRole(program, ColourRole::kLightGreen);
  shell::CentreText(program, rule, 21);
  shell::UseRole(program, ColourRole::kLightRed);
  shell::CentreText(program, "Press any key to continue ... ", 25);
  program.screen().SetCursorVisible(true);
  shell::WaitKeyTicking(program);
}

}  // namespace kalviro::display
