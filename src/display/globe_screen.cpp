#include "display/globe_screen.h"

#include "maps/globe_projection.h"
#include "core/program.h"

namespace kalviro::display {

namespace {

using platform::GraphicsMode;
constexpr int kWholeDiscRadius = 100;

GraphicsMode GlobeModeFor(const core::Program& program) {
  if (program.display.motionMap) return GraphicsMode::Ega640x350;
  switch (program.geometry.adapterClass) {
    case common::Adapter::kCga: return GraphicsMode::Cga640x200;
    case common::Adapter::kEga: return GraphicsMode::Ega640x350;
    case common::Adapter::kHercules: return GraphicsMode::Hercules720x348;
    default: return GraphicsMode::Vga640x480;
  }
}

// The page being drawn, cleared, with the outline when the globe is larger
// than the area (the whole disc needs no frame).
void PreparePage(core::Program& program, const maps::GlobeConstants& k) {
  platform::Screen& screen = program.screen();
  screen.ResetViewport();
  screen.ResetWindow();
  screen.ClearScreen();
  if (program.settings.globeRadius > kWholeDiscRadius)
    screen.Box(0, 0, maps::kGlobeAreaRight_px, k.bottomRow_px + 1,
               program.colours.Of(common::ColourRole::kBlue));
}

}  // namespace

bool SetUpGlobeScreen(core::Program& program) {
  const maps::GlobeConstants k = maps::GlobeConstantsFor(program);
  platform::Screen& screen = program.screen();
  if (!screen.SetGraphicsMode(GlobeModeFor(program))) return false;
  if (program.display.motionMap) {
    screen.SetActivePage(1);
    screen.SetVisualPage(1);
    PreparePage(program, k);
  }
  screen.SetActivePage(0);
  screen.SetVisualPage(0);
  PreparePage(program, k);
  program.geometry.activePage = 0;
  program.geometry.visualPage = 0;
  maps::SelectGlobeWindow(program, k);
  return true;
}

void ClearGlobeArea(core::Program& program) {
  const maps::GlobeConstants k = maps::GlobeConstantsFor(program);
  platform::Screen& screen = program.screen();
  if (program.display.motionMap) {
    PreparePage(program, k);
  } else {
    screen.ResetWindow();
    screen.SetViewport(maps::kGlobeLeft_px, maps::kGlobeLeft_px, maps::kGlobeRight_px, k.bottomRow_px, false, 0);
  }
  maps::SelectGlobeWindow(program, k);
}

}  // namespace kalviro::display
