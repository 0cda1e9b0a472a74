/*
 * Clears the screen, names the file and the reason it was not saved, adds the closing full stop
 * itself and returns after the any-key prompt.
 */
#include "shell/write_refusal.h"

#include <string>

#include "core/console.h"

namespace kalviro::shell {

void ShowWriteRefusal(core::Program& program, std::string_view fileName, std::string_view reason) {
  ClearScreen(program);
  platform::Screen& screen = program.screen();
  UseRole(program, common::ColourRole::kLightRed);
  screen.Print(std::string(fileName) + " has NOT been saved:");
  screen.NewLine();
  screen.Print(std::string(reason) + ".");
  screen.NewLine();
  screen.NewLine();
  AnyKeyPrompt(program);
}

}  // namespace kalviro::shell
