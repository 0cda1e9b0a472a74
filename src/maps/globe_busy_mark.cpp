#include "maps/globe_busy_mark.h"

#include "shell/program.h"

namespace kalviro::maps {

void BusyMark(shell::Program& program, bool on) {
  const display::DisplayState& d = program.display;
  if (!d.motionMap || d.demonstrationMode != 0) return;
  bool& toggle = program.maps.globe.busyMarkToggle;
  const bool show = on && toggle;
  toggle = !show;
  platform::Screen& screen = program.screen();
  // The page being drawn is not the one in view.
  const int drawing = screen.ActivePage();
  screen.SetActivePage(screen.VisualPage());
  screen.Locate(kBusyMarkRow, kBusyMarkColumn);
  screen.Print(show ? "\x01" : " ");
  screen.SetActivePage(drawing);
}

}  // namespace kalviro::maps
