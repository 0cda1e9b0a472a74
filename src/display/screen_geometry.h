#pragma once
// The adapter class, its graphics mode, text rows and the map geometry.

namespace kalviro::display {

struct ScreenGeometry {
  int adapterClass = 3;    // 1 CGA, 2 EGA, 3 VGA, 4 Hercules
  int screenMode = 12;     // 2, 9, 12 or 3
  int textRows = 30;
  int firstPanelRow = 26;
  int mapHalfHeight = 200;  // pixels
  int lastMapRow = 399;
  int activePage = 0;
  int visualPage = 0;
  int colourState = 1;
  bool moreRows = false;  // "/CLK"
};

}  // namespace kalviro::display
