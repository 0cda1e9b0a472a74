/*
 * Picks a display adapter from the command line and derives from it the graphics mode, text rows,
 * colour state and map layout the rest of the program draws with. Start-up detection fills the
 * shared geometry and tries the mode; later mode changes reuse that geometry, so detection must
 * have run first. When the mode is refused, the failure screen ends the program by throwing.
 */
#include "display/adapter.h"

#include "platform/platform.h"
#include "core/console.h"
#include "core/program.h"

namespace kalviro::display {

namespace {

// One adapter's start-up values. rowsWithClk replaces rows when "/CLK" is given; where the two are
// equal, as for Hercules and CGA, that option leaves the row count alone.
struct AdapterChoice {
  const char* option;
  common::Adapter adapterClass;
  platform::GraphicsMode mode;
  int rows;
  int rowsWithClk;
  int colourState;
};

// "/EGA" wins over "/HGC" over "/CGA"; without any a VGA is assumed.
constexpr AdapterChoice kChoices[] = {
    {"/EGA", common::Adapter::kEga, platform::GraphicsMode::Ega640x350, 25, 43, common::kColourOn},
    {"/HGC", common::Adapter::kHercules, platform::GraphicsMode::Hercules720x348, 25, 25, common::kColourNever},
    {"/CGA", common::Adapter::kCga, platform::GraphicsMode::Cga640x200, 25, 25, common::kColourCgaGraphics},
};
constexpr AdapterChoice kVga{"", common::Adapter::kVga, platform::GraphicsMode::Vga640x480, 30, 60, common::kColourOn};

// VGA is not in the table, so it is reached through the fallback, as would be any class without an
// entry.
const AdapterChoice& ChoiceFor(common::Adapter adapterClass) {
  for (const auto& c : kChoices)
    if (c.adapterClass == adapterClass) return c;
  return kVga;
}

}  // namespace

const char* AdapterName(common::Adapter adapterClass, bool monochrome) {
  switch (adapterClass) {
    case common::Adapter::kCga: return "CGA Monochrome";
    case common::Adapter::kEga: return monochrome ? "EGA Monochrome" : "EGA Color";
    case common::Adapter::kHercules: return "HGC Monochrome";
    case common::Adapter::kVga: break;
  }
  return monochrome ? "VGA Monochrome" : "VGA Color";
}

void ApplyMapGeometry(common::ScreenGeometry& geometry, common::Adapter adapterClass) {
  // Rows above 30 mean a "/CLK" layout: a VGA with 60 rows puts its panel at row 52, while the
  // plain 30 rows give row 26. Hercules stays at 25 rows and so keeps row 21.
  const bool more = geometry.textRows > 30;
  switch (adapterClass) {
    case common::Adapter::kEga:
    case common::Adapter::kHercules:
      geometry.mapHalfHeight = 140;
      geometry.firstPanelRow = more ? 36 : 21;
      break;
    case common::Adapter::kCga:
      geometry.mapHalfHeight = 80;  // the panel row stays as set at start-up
      break;
    case common::Adapter::kVga:
      geometry.mapHalfHeight = 200;
      geometry.firstPanelRow = more ? 52 : 26;
      break;
  }
  // The map is twice its half height and its rows count from 0, so a half height of 200 ends at
  // row 399.
  geometry.lastMapRow = 2 * geometry.mapHalfHeight - 1;
}

bool SetAdapterGraphicsMode(platform::Screen& screen, const common::ScreenGeometry& geometry) {
  const AdapterChoice& choice = ChoiceFor(geometry.adapterClass);
  if (!screen.SetGraphicsMode(choice.mode)) return false;
  // Runs after the mode is set, since it compares the rows that mode came up with against the rows
  // wanted and changes them only if they differ.
  if (geometry.textRows != screen.Mode().rows) screen.SetTextRows(geometry.textRows);
  return true;
}

// The option is searched for anywhere in the upper-cased command line, and the first table entry
// found wins. On a false return the geometry and colour fields already hold the refused adapter's
// values, but the map geometry has not been applied.
bool DetectAdapter(core::Program& program) {
  const AdapterChoice* choice = &kVga;
  for (const auto& c : kChoices) {
    if (program.CommandLineHas(c.option)) {
      choice = &c;
      break;
    }
  }
  common::ScreenGeometry& g = program.geometry;
  g.moreRows = program.CommandLineHas("/CLK");
  g.adapterClass = choice->adapterClass;
  g.screenMode = static_cast<int>(choice->mode);
  g.textRows = g.moreRows ? choice->rowsWithClk : choice->rows;
  // A starting value that CGA keeps; the map geometry step below overwrites it for the other
  // adapters, and needs textRows to be set by then.
  g.firstPanelRow = 21;
  g.colourState = choice->colourState;
  program.colours.colourState = choice->colourState;
  program.machine.adapter = choice->adapterClass;
  // The mode is set once here under a trap, as the adapter would refuse it now.
  if (!program.screen().SetGraphicsMode(choice->mode)) return false;
  display::ApplyMapGeometry(g, g.adapterClass);
  return true;
}

void ShowAdapterFailure(platform::Platform& platform) {
  platform::Screen& screen = platform.screen;
  screen.SetTextMode(25);
  platform.speaker.Beep(platform.clock().Now().seconds);
  const char* lines[] = {
      "Sorry, MERIDANE PLUS cannot recognize your monitor type ...",
      "",
      "If you entered a command line option such as '/EGA' which is",
      "not supported by this sytem, omit that option and try again.",
      "",
      "If you are using a Hercules Graphics Card, run MSHERC first!",
  };
  for (const char* line : lines) {
    screen.Print(line);
    screen.NewLine();
  }
  screen.Print("Press any key to return to DOS ... ");
  platform.WaitKey();
  screen.ClearScreen();
  // The throw is what makes this function never return; exit code 1 and the message travel with
  // it.
  throw platform::ExitRequest{1, "the display adapter asked for is not available on this system"};
}

}  // namespace kalviro::display
