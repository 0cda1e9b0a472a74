#include "maps/globe_busy_mark.h"

#include "maps/map_context.h"

namespace kalviro::maps {

void BusyMark(const MapContext& map, bool on) {
  const common::DisplayState& d = map.display;
  if (!d.motionMap || d.demonstrationMode != 0) return;
  bool& toggle = map.maps.globe.busyMarkToggle;
  const bool show = on && toggle;
  toggle = !show;
  platform::Screen& screen = map.screen();
  // The page being drawn is not the one in view.
  const int drawing = screen.ActivePage();
  screen.SetActivePage(screen.VisualPage());
  screen.Locate(kBusyMarkRow, kBusyMarkColumn);
  screen.Print(show ? "\x01" : " ");
  screen.SetActivePage(drawing);
}

}  // namespace kalviro::maps
