/*
 * Puts the adapter into a graphics mode for the globe and clears the area it is drawn in.
 * SetUpGlobeScreen runs once per set-up and ClearGlobeArea before a new drawing; both end by
 * selecting the globe window, which the clearing steps reset.
 */
#include "display/globe_screen.h"

#include "maps/globe_projection.h"
#include "maps/map_context.h"

namespace kalviro::display {

namespace {

using platform::GraphicsMode;
constexpr int kWholeDiscRadius = 100;

GraphicsMode GlobeModeFor(const common::DisplayState& display, const common::ScreenGeometry& geometry) {
  if (display.motionMap) return GraphicsMode::Ega640x350;
  switch (geometry.adapterClass) {
    case common::Adapter::kCga: return GraphicsMode::Cga640x200;
    case common::Adapter::kEga: return GraphicsMode::Ega640x350;
    case common::Adapter::kHercules: return GraphicsMode::Hercules720x348;
    default: return GraphicsMode::Vga640x480;
  }
}

// The page being drawn, cleared, with the outline when the globe is larger
// than the area (the whole disc needs no frame).
void PreparePage(const maps::MapContext& map, const maps::GlobeConstants& k) {
  platform::Screen& screen = map.screen();
  // Viewport and window go first, so the clearing and the frame below work on the whole page in
  // screen coordinates.
  screen.ResetViewport();
  screen.ResetWindow();
  screen.ClearScreen();
  if (map.settings.globeRadius > kWholeDiscRadius)
    screen.Box(0, 0, maps::kGlobeAreaRight_px, k.bottomRow_px + 1,
               map.colours.Of(common::ColourRole::kBlue));
}

}  // namespace

bool SetUpGlobeScreen(const maps::MapContext& map) {
  const maps::GlobeConstants k = maps::GlobeConstantsFor(map);
  platform::Screen& screen = map.screen();
  // A refused mode returns before a page is touched or the page numbers in map.geometry change.
  if (!screen.SetGraphicsMode(GlobeModeFor(map.display, map.geometry))) return false;
  if (map.display.motionMap) {
    screen.SetActivePage(1);
    screen.SetVisualPage(1);
    PreparePage(map, k);
  }
  // Page 0 comes last because PreparePage and the window selection act on the active page, and
  // drawing starts there.
  screen.SetActivePage(0);
  screen.SetVisualPage(0);
  PreparePage(map, k);
  map.geometry.activePage = 0;
  map.geometry.visualPage = 0;
  maps::SelectGlobeWindow(map, k);
  return true;
}

void ClearGlobeArea(const maps::MapContext& map) {
  const maps::GlobeConstants k = maps::GlobeConstantsFor(map);
  platform::Screen& screen = map.screen();
  if (map.display.motionMap) {
    // Clears whichever page is active, so the caller has to select the page to be drawn before
    // this call.
    PreparePage(map, k);
  } else {
    screen.ResetWindow();
    screen.SetViewport(maps::kGlobeLeft_px, maps::kGlobeLeft_px, maps::kGlobeRight_px, k.bottomRow_px, false, 0);
  }
  maps::SelectGlobeWindow(map, k);
}

}  // namespace kalviro::display
