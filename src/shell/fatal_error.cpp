/*
 * Shows a failure's number and cause on the graphics screen, waits for a key and leaves by
 * throwing an ExitRequest; a separate function formats the same facts as a log line. It writes to
 * the screen directly and doesn't return to its caller.
 */
#include "shell/fatal_error.h"

#include <algorithm>

#include "common/number_text.h"
#include "display/adapter.h"
#include "core/console.h"

namespace kalviro::shell {

namespace {

constexpr int kErrorRow = 2;
// Beneath the prompt; a long file name takes a few rows, never more.
constexpr int kCauseRow = 4;
constexpr int kCauseRows = 4;

// The cause in rows of the screen's width, the last one cut with "...".
void PrintCause(core::Program& program, std::string_view cause) {
  platform::Screen& screen = program.screen();
  const std::size_t width = static_cast<std::size_t>(std::max(4, screen.Mode().columns));
  std::string text = platform::Utf8ToCp437(cause);
  // With 80 columns the limit is 320 characters: a longer cause keeps 317 and gains "...", filling
  // the four rows exactly. The minimum width of 4 keeps the loop below advancing.
  if (text.size() > width * kCauseRows) text = text.substr(0, width * kCauseRows - 3) + "...";
  for (int row = 0; !text.empty(); ++row) {
    const std::size_t take = std::min(width, text.size());
    PrintAt(program, kCauseRow + row, 1, common::ColourRole::kLightRed, text.substr(0, take));
    text.erase(0, take);
  }
}

}  // namespace

void ShowFatalError(core::Program& program, int errorNumber, std::string_view cause) {
  platform::Screen& screen = program.screen();
  display::SetAdapterGraphicsMode(program.screen(), program.geometry);
  screen.SetVisualPage(0);
  if (program.colours.colourState != common::kColourNever) program.colours.colourState = common::kColourOn;
  // The cause goes first although it stands lower: the error line must be printed last, so that
  // NewLine leads to row 3 for the prompt, above the cause in row 4.
  if (!cause.empty()) PrintCause(program, cause);
  PrintAt(program, kErrorRow, 1, common::ColourRole::kLightRed, "Error = " + common::PlainNumber(errorNumber));
  program.platform.speaker.Beep(program.platform.clock().Now().seconds);
  screen.NewLine();
  screen.Print("Press any key to return to DOS ... ");
  program.platform.WaitKey();
  screen.ClearScreen();
  throw platform::ExitRequest{2};
}

std::string FatalErrorLogLine(int errorNumber, std::string_view cause) {
  std::string line = "kalviro: error " + std::to_string(errorNumber);
  if (!cause.empty()) line += ": " + std::string(cause);
  return line + "\n";
}

}  // namespace kalviro::shell
