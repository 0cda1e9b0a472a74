/*
 * Paints a full-screen page of centred, coloured lines under the standard header, then holds it
 * until a key is pressed. The drawing calls share the current colour, so each one is preceded by
 * the role it is to appear in. Nothing is kept once the key arrives.
 */
#include "display/about_screen.h"

#include <string>

#include "core/console.h"
#include "core/program.h"

namespace kalviro::display {

void ShowAboutScreen(core::Program& program) {
  // The clear has to come before the header, because clearing the screen also ends the header's
  // running clock, which the wait at the end keeps ticking.
  core::ClearScreen(program);
  core::ShowHeader(program, core::kMenuClockRow);
  // This project's own facts take the place of a maker's name and address.
  struct Line {
    int row;
    common::ColourRole role;
    std::string text;
  };
  const Line lines[] = {
      {14, common::ColourRole::kYellow, "Kalviro " + std::to_string(common::kVersion) + " - satellite and space shuttle tracker"},
      {15, common::ColourRole::kYellow, "Free software under the MIT licence"},
      {16, common::ColourRole::kYellow, "Bundled maps, cities and stations: see data/README.md"},
      {20, common::ColourRole::kLightGreen, "Fresh element sets:  kalviro update"},
      {22, common::ColourRole::kGreen, "The update command fetches current 2-line element sets; the bundled"},
      {23, common::ColourRole::kGreen, "TLE.TXT is a sample from January 2018. Read either with F2."},
  };
  for (const auto& line : lines) {
    core::UseRole(program, line.role);
    core::CentreText(program, line.text, line.row);
  }
  // The rule is built by appending because this character takes several bytes in UTF-8, and
  // std::string's fill constructor repeats only a single char.
  std::string rule;
  for (int i = 0; i < 33; ++i) rule += "─";
  core::UseRole(program, common::ColourRole::kLightGreen);
  core::CentreText(program, rule, 21);
  core::UseRole(program, common::ColourRole::kLightRed);
  core::CentreText(program, "Press any key to continue ... ", 25);
  program.screen().SetCursorVisible(true);
  core::WaitKeyTicking(program);
}

}  // namespace kalviro::display
