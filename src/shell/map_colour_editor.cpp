/*
 * Lets the user view and change three map colours beside a numbered chart. Answers go straight
 * into the program's colour roles, so each redraw shows them at once, and the loop repeats until
 * ENTER packs the three into the settings. There is no way back to the earlier colours except
 * typing them again.
 */
#include "shell/map_colour_editor.h"

#include <cmath>

#include "common/number_text.h"
#include "platform/keys.h"
#include "core/console.h"

namespace kalviro::shell {

namespace {

constexpr int kPromptRow = 12;
constexpr int kFallbackColour = 7;

void UseColour(core::Program& program, int colour) { SetTextColour(program.colours, program.screen(), colour); }

void DrawColourChart(core::Program& program) {
  PrintAt(program, 3, 64, common::ColourRole::kLightGrey, "Color Chart");
  const bool mono = program.machine.monochromeOption;
  for (int n = 1; n <= 15; ++n) {
    PrintAt(program, n + 3, 65, common::ColourRole::kLightGrey, common::FormatPicture("## = ", n));
    // Monochrome shows only two shades: numbers 1 to 8 appear as 7, and 9 to 15 as 15.
    UseColour(program, mono ? (n > 8 ? 15 : 7) : n);
    program.screen().Print(platform::Utf8ToCp437("▄▄▄▄▄"));
  }
}

void DrawCurrentColours(core::Program& program) {
  const common::ColourRoles& c = program.colours;
  PrintAt(program, 3, 1, common::ColourRole::kLightGrey, "Current User-Definable Map Colors");
  const struct {
    int colour;
    const char* label;
  } rows[] = {{c.localStationColour, " Local Station Color"},
              {c.isocontourColour, " Isocontour Color"},
              {c.trackingStationColour, " Tracking Station Color"}};
  int row = 5;
  for (const auto& r : rows) {
    program.screen().Locate(row++, 1);
    UseColour(program, r.colour);
    program.screen().Print(platform::Utf8ToCp437("───── ") + common::FormatPicture("##", r.colour));
    PrintRole(program, common::ColourRole::kLightGrey, r.label);
  }
}

int AskColour(core::Program& program, int row, std::string_view prompt, int current) {
  PrintAt(program, row, 1, common::ColourRole::kLightGrey, prompt);
  program.screen().SetCursorVisible(true);
  return ColourAnswer(EditLine(program), current);
}

}  // namespace

int ColourAnswer(std::string_view answer, int current) {
  if (answer.empty()) return current;
  // Rounding comes before the range test, so 0.5 becomes 1 and 15.4 becomes 15, while 15.5 becomes
  // 16 and falls back to 7.
  const double value = std::round(common::LeadingNumber(answer));
  // Written as a negated range so that a NaN also fails it and never reaches the integer
  // conversion.
  if (!(value >= 1.0 && value <= 15.0)) return kFallbackColour;
  return static_cast<int>(value);
}

void MapColourEditor(core::Program& program) {
  common::ColourRoles& c = program.colours;
  for (;;) {
    ClearScreen(program);
    DrawColourChart(program);
    DrawCurrentColours(program);
    PrintAt(program, kPromptRow, 1, common::ColourRole::kLightGrey, "Press ENTER to ACCEPT, SPACE to CHANGE: ");
    program.screen().SetCursorVisible(true);
    if (WaitKeyTicking(program) == platform::keys::kEnter) {
      ClearScreen(program);
      // Two decimal digits a colour: 12, 3 and 5 pack to 120305. The order is fixed, local station
      // first, and holds only while every colour stays below 100.
      program.settings.userMapColours =
          c.localStationColour * 10000L + c.isocontourColour * 100L + c.trackingStationColour;
      return;
    }
    // Blanks the three prompt rows, removing the previous round's answers; 60 columns stop short
    // of the chart at column 64.
    for (int row = kPromptRow; row <= kPromptRow + 2; ++row) PrintAt(program, row, 1, common::ColourRole::kLightGrey, std::string(60, ' '));
    c.localStationColour = AskColour(program, kPromptRow, "Enter color for Local Station: ", c.localStationColour);
    // Redrawn between questions so that the colour just entered is visible before the next is
    // chosen.
    DrawCurrentColours(program);
    c.isocontourColour = AskColour(program, kPromptRow + 1, "Enter color for Isocontours:   ", c.isocontourColour);
    DrawCurrentColours(program);
    c.trackingStationColour =
        AskColour(program, kPromptRow + 2, "Enter color for Tracking Stns: ", c.trackingStationColour);
  }
}

}  // namespace kalviro::shell
