#include "shell/fatal_error.h"

#include "common/number_text.h"
#include "display/adapter.h"
#include "shell/console.h"

namespace kalviro::shell {

void ShowFatalError(Program& program, int errorNumber) {
  platform::Screen& screen = program.screen();
  display::SetAdapterGraphicsMode(program);
  screen.SetVisualPage(0);
  if (program.colours.colourState != kColourNever) program.colours.colourState = kColourOn;
  PrintAt(program, 2, 1, ColourRole::kLightRed, "Error = " + PlainNumber(errorNumber));
  program.platform.speaker.Beep(program.platform.clock().Now().seconds);
  screen.NewLine();
  screen.Print("Press any key to return to DOS ... ");
  program.platform.WaitKey();
  screen.ClearScreen();
  throw platform::ExitRequest{2};
}

}  // namespace kalviro::shell
